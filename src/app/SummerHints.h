#pragma once

// The hints of the summer-time fields Edit3 and Edit4: the day to type for
// the year in Edit2, from the system's time zone.

#include <string>

class TForm2;

// The two hints (Windows-1250) for a year text as Edit2 holds it.
struct SummerFieldHints {
    std::string start;  // Edit3, "Letní čas od:"
    std::string end;    // Edit4, "Do:"
};

SummerFieldHints SummerHintsFor(const std::string& yearText);

// Gives Edit3 and Edit4 the hints for the year that Edit2 now holds.
void ShowSummerHints(TForm2& form);
