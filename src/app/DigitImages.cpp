// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/DigitImages.h"

#include "text/Conversions.h"

// LoadSegments allocates every bitmap and LoadDigits only fills existing ones, so LoadDigits must
// run after LoadSegments and before Free.
void DigitImages::LoadSegments(const std::string& folder)
{
    SegmentBlank = std::make_unique<platform::Bitmap>();
    SegmentBlank->LoadFromFile(folder + "segment.bmp");
    // A separate bitmap from the same file, so changes to the working cell leave the blank one
    // intact.
    SegmentCell = std::make_unique<platform::Bitmap>();
    SegmentCell->LoadFromFile(folder + "segment.bmp");
    for (auto& digit : DigitBitmaps)
        digit = std::make_unique<platform::Bitmap>();
}

void DigitImages::LoadDigits(const std::string& folder)
{
    // The digit is its own index: 7 loads "7.bmp" into slot 7.
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
        DigitBitmaps[static_cast<std::size_t>(d)]->LoadFromFile(folder + IntText(d) + ".bmp");
}

void DigitImages::Free()
{
    SegmentBlank.reset();
    SegmentCell.reset();
    // The ten slots stay, now null, so Ready returns false until LoadSegments runs again.
    for (auto& digit : DigitBitmaps)
        digit.reset();
}

bool DigitImages::Ready() const
{
    if (!SegmentBlank || !SegmentCell)
        return false;
    for (const auto& digit : DigitBitmaps)
        if (!digit)
            return false;
    return true;
}
