// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The five preset rhythms of the "Dech" page, one table for the buttons'
// captions and hints (Button5 ... Button9) and for what a click sets.

#include <array>
#include <string>

#include "text/Conversions.h"
#include "text/Cp1250.h"
#include "text/Rhythm.h"

// The presets breathe in and out for the same time, with a hold between.
inline constexpr std::array<Rhythm, 5> PresetRhythms = {{
    {8, 8, 8, 0},
    {10, 10, 10, 0},
    {15, 10, 15, 0},
    {20, 10, 20, 0},
    {26, 8, 26, 0},
}};

// "Základní cvik - 8 s nádech, 8 s zádrž a 8 s výdech" for the first preset,
// "Pokročilý cvik - ..." for the others (Windows-1250).
inline std::string RhythmHint(const Rhythm& r, bool basic)
{
    return (basic ? "Základní cvik - "_cp : "Pokročilý cvik - "_cp) + IntText(r.inhale) + " s nádech, "_cp +
           IntText(r.hold) + " s zádrž a "_cp + IntText(r.exhale) + " s výdech"_cp;
}
