// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One table day as its picture shows it: the tattvas and the planetary
// hours with their starts, the sunset and now. Made from a day's minute
// rows (rows/DayRows.h) for the table window and its pages, and from the
// answer of Nyní for its window; drawn by app::DayPicture.

#include <QString>

#include <optional>
#include <vector>

#include "state/Rulers.h"

namespace rows {

// Every moment is a minute counted from the table's start (its sunrise);
// `length` is the minute of the next sunrise, where the picture ends.
struct TableDay {
    struct TattvaSpan {
        int start = 0;  // minutes from the table's start
        Tattva tattva = Tattva::Akasa;
    };
    struct HourSpan {
        int start = 0;  // minutes from the table's start
        Planet planet = Planet::Slunce;
        int number = 1;      // 1-12 within the day or the night
        bool night = false;  // from the sunset on
    };
    int startClock = 0;  // the table's start as its clock shows it, minutes after midnight
    int length = 1440;   // minutes from the start to the next sunrise
    int sunset = 0;      // minutes from the start
    // Where the clocks change within the day: the minute from the start and
    // the shift (+60 forward, -60 back); shown times follow the real clock.
    std::optional<int> clockChangeAt;
    int clockShift = 0;
    std::vector<TattvaSpan> tattvas;  // in time order, the first at 0
    std::vector<HourSpan> hours;      // in time order, the first at 0
    std::optional<int> now;           // minutes from the start

    // The clock time "H:MM" of a minute of the day.
    QString ClockText(int minute) const;
    // The spans in force at a minute (nullptr when there is none).
    const TattvaSpan* TattvaAt(int minute) const;
    const HourSpan* HourAt(int minute) const;
};

// The planetary hour as the windows name it: "denní hodina 3", "noční hodina 12".
QString HourKindText(bool night, int number);
inline QString HourKindText(const TableDay::HourSpan& hour) { return HourKindText(hour.night, hour.number); }

}  // namespace rows
