#pragma once

// The five preset rhythms of the "Dech" page, one table for the buttons'
// captions and hints (Button5 ... Button9) and for what a click sets.

#include <array>
#include <string>

#include "text/Conversions.h"
#include "text/Cp1250.h"

struct Rhythm {
    int breathSeconds;  // inhale, and the same again for the exhale
    int holdSeconds;
};

inline constexpr std::array<Rhythm, 5> PresetRhythms = {{{8, 8}, {10, 10}, {15, 10}, {20, 10}, {26, 8}}};

// "8x8x8": inhale, hold and exhale seconds.
inline std::string RhythmCaption(const Rhythm& r)
{
    return IntText(r.breathSeconds) + "x" + IntText(r.holdSeconds) + "x" + IntText(r.breathSeconds);
}

// "Základní cvik - 8 s nádech, 8 s zádrž a 8 s výdech" for the first preset,
// "Pokročilý cvik - ..." for the others (Windows-1250).
inline std::string RhythmHint(const Rhythm& r, bool basic)
{
    const std::string breath = IntText(r.breathSeconds);
    return (basic ? "Základní cvik - "_cp : "Pokročilý cvik - "_cp) + breath + " s nádech, "_cp +
           IntText(r.holdSeconds) + " s zádrž a "_cp + breath + " s výdech"_cp;
}
