// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/Controls.h"

// The digit bitmaps of the breathing page: the empty cell, the working cell
// and the ten digits. The window owns one set; FormCreate loads it and
// FormDestroy frees it, so a new window never sees the last one's images.
struct DigitImages {
    std::unique_ptr<platform::Bitmap> SegmentBlank;
    std::unique_ptr<platform::Bitmap> SegmentCell;
    std::array<std::unique_ptr<platform::Bitmap>, 10> DigitBitmaps;

    // Makes the twelve bitmaps and loads both cells from "segment.bmp"; the
    // digits stay empty. `folder` (empty or ending in "/") goes before each file name.
    void LoadSegments(const std::string& folder = {});
    // Loads "1.bmp" ... "9.bmp", "0.bmp" into the digit bitmaps, in that order.
    void LoadDigits(const std::string& folder = {});
    // Drops all twelve bitmaps.
    void Free();
    // True when all twelve bitmaps exist (loaded or not).
    [[nodiscard]] bool Ready() const;
};
