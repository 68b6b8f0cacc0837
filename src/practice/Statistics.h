// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the practice comes to: totals of today, the week, the month and all
// time, the streaks of days with a session, minutes per day, and minutes by
// the tattva and the planetary hour at the start. Days are the local
// clock's days of each start, so a change of the clock moves no session to
// another day.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "practice/Session.h"

namespace practice {

struct Totals {
    int seconds = 0;
    int sessions = 0;
    friend bool operator==(const Totals&, const Totals&) = default;
};

struct Summary {
    Totals today, week, month, all;
    int currentStreak = 0;  // days up to today (or yesterday, while today has none)
    int longestStreak = 0;
    std::map<std::int64_t, int> secondsByDay;  // local day (days since 1.1.1970) -> seconds
    std::array<int, TattvaKinds> secondsByTattva{};
    std::array<int, PlanetKinds> secondsByPlanet{};
    int secondsWithoutAlmanac = 0;
};

// The summary of `sessions` on local day `today` (days since 1.1.1970).
Summary Summarize(const std::vector<Session>& sessions, std::int64_t today);
// The local day of a DateStamp.
std::int64_t DayOfStamp(double stamp);
// Year, month and day of a local day; the weekday (0: Monday).
struct DayDate {
    int year, month, day;
};
DayDate DateOfDay(std::int64_t day);
int WeekdayOfDay(std::int64_t day);

}  // namespace practice
