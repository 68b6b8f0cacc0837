// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One breathing exercise as the practice log keeps it: when it began (the
// local clock and its offset from UTC), how long it ran, the rhythm, how it
// ended, and the tattva and planetary hour in force at its start.

#include <cstdint>
#include <optional>
#include <string>

#include "state/Rulers.h"

namespace practice {

// How an exercise ended; the numbers are what the database keeps.
enum class Ending { Length = 0, Stop = 1, Closed = 2 };

// The shortest exercise that is kept, in seconds (pauses not counted).
inline constexpr int kShortestKept = 30;

struct Session {
    // The start as the local clock showed it, in seconds since 1.1.1970 of
    // that clock, and the clock's offset from UTC then (Prague in winter: 60).
    std::int64_t localStart = 0;
    int offsetMinutes = 0;
    int seconds = 0;        // the exercise's length, pauses excluded
    int pausedSeconds = 0;  // the time it stood paused
    int breaths = 0;        // whole breaths completed
    int inhale = 0, hold = 0, exhale = 0, rest = 0;
    Ending ending = Ending::Stop;
    bool sound = false;
    // In force at the start; nothing when no almanac answered.
    std::optional<Tattva> tattva;
    std::optional<Planet> planet;
    int hourNumber = 0;  // 1-12 with a planet
    bool night = false;

    // The start in UTC seconds since 1.1.1970: what tells two sessions apart.
    std::int64_t UtcStart() const { return localStart - std::int64_t{offsetMinutes} * 60; }
    friend bool operator==(const Session&, const Session&) = default;
};

// "2027-01-01T18:30:05+01:00": the start in ISO 8601 with its offset.
std::string StartText(const Session& session);
// The start from such a text; nothing when it is not one.
std::optional<std::pair<std::int64_t, int>> ParseStartText(const std::string& text);
// The local clock of a DateStamp (days since 30.12.1899) in whole seconds since 1.1.1970.
std::int64_t LocalSecondsOf(double stamp);
// The local day of a session as days since 1.1.1970.
std::int64_t LocalDay(const Session& session);
// "delka", "stop", "zavreno": how the exports name the ending; and back.
const char* EndingKey(Ending ending);
std::optional<Ending> EndingOfKey(const std::string& key);

}  // namespace practice
