// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The hints of the summer-time fields Edit3 and Edit4: the day to type for
// the year in Edit2, from the chosen place's time zone (the system's until a
// place is chosen); and, when the user asks for it, the fields and "Letní
// čas" filled from the place.

#include <string>

// The two hints (Windows-1250) for a year text as Edit2 holds it.
struct SummerFieldHints {
    std::string start;  // Edit3, "Letní čas od:"
    std::string end;    // Edit4, "Do:"
};

SummerFieldHints SummerHintsFor(const std::string& yearText);

// A year of four digits as Edit2 holds it; 0 for anything else, such as a
// year still being typed.
int YearOfField(const std::string& text);

// The remembered choice "Letní čas podle místa" (off by default).
bool SummerFromPlace();
void SetSummerFromPlace(bool on);

// The summer time of the place for a day key ("16.12.") of a year text as
// Edit2 holds it: the two day keys for Edit3 and Edit4 (empty where one year's
// fields cannot express it) and whether the day lies in summer time.
struct PlaceSummer {
    bool known = false;  // false: no such day, or the zone changes its clocks irregularly
    std::string start;
    std::string end;
    bool inSummer = false;
};
PlaceSummer PlaceSummerFor(const std::string& dayKey, const std::string& yearText);
