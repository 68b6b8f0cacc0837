// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A breathing rhythm in whole seconds, with its limits and the default of the
// user's own rhythm: one type for the presets, the own-rhythm dialog, the
// world and the remembered choices.

#include <algorithm>
#include <string>

#include "text/Conversions.h"

struct Rhythm {
    int inhale = 4;
    int hold = 7;  // 0: no hold after the inhale
    int exhale = 8;
    int rest = 0;  // the hold after the exhale; 0: none (three phases)

    // Seconds an inhale or an exhale may take.
    static constexpr int kMinBreath = 1;
    static constexpr int kMaxBreath = 99;
    // Seconds either hold may take; 0 leaves it out.
    static constexpr int kMinHold = 0;
    static constexpr int kMaxHold = 99;

    // The rhythm with every number brought into its range.
    Rhythm Clamped() const
    {
        return {std::clamp(inhale, kMinBreath, kMaxBreath), std::clamp(hold, kMinHold, kMaxHold),
                std::clamp(exhale, kMinBreath, kMaxBreath), std::clamp(rest, kMinHold, kMaxHold)};
    }
    friend bool operator==(const Rhythm&, const Rhythm&) = default;
};

// The user's own rhythm until they set one.
inline constexpr Rhythm kDefaultOwnRhythm{};

// The session length in minutes; 0: until Stop.
inline constexpr int kMinSessionMinutes = 0;
inline constexpr int kMaxSessionMinutes = 120;

// "4x7x8"; with a hold after the exhale "4x4x4x4".
inline std::string RhythmCaption(const Rhythm& r)
{
    std::string caption = IntText(r.inhale) + "x" + IntText(r.hold) + "x" + IntText(r.exhale);
    if (r.rest > 0)
        caption += "x" + IntText(r.rest);
    return caption;
}
