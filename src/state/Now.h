// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What is in force at a moment: the table day, its ruler, the tattva and the
// planetary hour with their starts and ends, and the next changes. Worked out
// from the almanac's lines with the same schedule lines that the day analysis
// writes to "t.txt" and "t1.txt" and the same minute-by-minute lookup that
// makes "t2.txt", so the answer is what the tables say.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/Rulers.h"

// A minute counted in the zone's standard time (summer time never added):
// days since 30.12.1899 times 1440 plus the minute of the day.
using StandardMinute = std::int64_t;

// The minute index of a date and a minute of that day (not checked).
StandardMinute MinuteIndex(int year, int month, int day, int minuteOfDay);

// The summer-time state of a zone as the clock changes it.
struct SummerClock {
    struct Change {
        StandardMinute at = 0;  // the first minute of the new state
        int summerMinutes = 0;  // what the clock shows beyond standard time from then on
    };
    int summerMinutesBefore = 0;  // before the first change
    std::vector<Change> changes;  // in time order

    int SummerMinutesAt(StandardMinute minute) const;
    // The standard minute that the clock shows as `localMinute`. In the hour
    // the clock repeats, the first one; in the hour it skips, as in the state before.
    StandardMinute FromLocal(std::int64_t localMinute) const;
    // How many minutes the clock shows as `localMinute`: 1; 2 in the hour it
    // repeats; 0 in the hour it skips.
    int TimesShown(std::int64_t localMinute) const;
};

// What is asked: the moment as the place's clock shows it.
struct NowQuery {
    const std::vector<std::string>* almanac = nullptr;  // the lines of s.dat; nullptr: no almanac
    std::string almanacPath;                            // for the sentence when there is none
    int year = 0, month = 0, day = 0, minuteOfDay = 0;
    // The moment itself, when it is known beyond the clock's reading (the
    // hour that the clock repeats when it goes back); replaces the four above.
    std::optional<StandardMinute> exact;
    SummerClock clock;
    int changes = 5;  // how many next changes to list
};

// One coming change: the time as the clock will show it, and what begins.
struct NowChange {
    std::string time;  // "H:MM"
    StandardMinute at = 0;
    std::optional<Tattva> tattva;
    std::optional<Planet> planet;
    int hourNumber = 0;  // with planet: 1-12
    bool night = false;
};

// The starts of the table day, for a picture of it: minutes from its sunrise.
struct NowDayPlan {
    int startClock = 0;  // the table's first row as a minute of the day ("7:05": 425)
    int length = 0;      // minutes to the next sunrise
    int sunset = 0;
    std::optional<int> clockChangeAt;
    int clockShift = 0;
    struct TattvaStart {
        int at = 0;
        Tattva tattva = Tattva::Akasa;
    };
    struct HourStart {
        int at = 0;
        Planet planet = Planet::Slunce;
        int number = 1;
        bool night = false;
    };
    std::vector<TattvaStart> tattvas;
    std::vector<HourStart> hours;
    int now = 0;
};

struct NowAnswer {
    // A Czech sentence (Windows-1250) when there is no answer: no almanac,
    // a day missing from it, a day the tables cannot be made for. Empty: answered.
    std::string failure;
    int year = 0, month = 0, day = 0;  // the table's day (before sunrise: the day before)
    std::string dayRuler;              // DayRulerText of that day
    std::string rulerSentence;         // its Label11 sentence
    Planet rulerPlanet = Planet::Slunce;
    Tattva rulerTattva = Tattva::Akasa;
    bool summerTime = false;       // in force at the moment
    bool tableSummerTime = false;  // the table's summer-time choice (at its sunrise)

    Tattva tattva = Tattva::Akasa;
    std::string tattvaStart, tattvaEnd;  // "H:MM" as the clock shows them
    int tattvaMinutesLeft = 0;
    int tattvaMinutesIn = 0;  // minutes since its start
    Planet planet = Planet::Slunce;
    bool night = false;
    int hourNumber = 1;  // 1-12
    std::string hourStart, hourEnd;
    int hourMinutesLeft = 0;
    int hourMinutesIn = 0;

    // The table's row of this minute: its minute key (the table's clock) and
    // its two cells as "t2.txt" writes them.
    std::string rowKey, tattvaCell, planetCell;
    std::vector<NowChange> next;
    NowDayPlan plan;
};

// The answer at the moment of `query`.
NowAnswer AnswerAt(const NowQuery& query);
// The time "H:MM" that a clock at `minute` shows.
std::string ClockText(const SummerClock& clock, StandardMinute minute);
