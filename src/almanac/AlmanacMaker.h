// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "almanac/SolarCalc.h"

// The almanac "s.dat" of a place and year: 366 records of three lines (day
// key, sunrise, sunset) from 1.1. to 31.12., always with 29.2., in local
// standard time, with CR LF line ends. The one maker the tool and the window
// share, so both write the same bytes.
namespace almanac {

// The place and year of an almanac.
struct Site {
    double latitude = 0;        // degrees, north positive
    double longitude = 0;       // degrees, east positive
    double utcOffsetHours = 0;  // local standard time minus UTC, whole minutes
    int year = 0;               // 1800 to 2200
};

// One day of the almanac, in minutes after local midnight.
struct Record {
    int day = 0;
    int month = 0;
    int sunrise = 0;
    int sunset = 0;
};

// Why a day cannot be written: the first such day of the year.
struct Refusal {
    enum class Why {
        NoEvent,           // no sunrise (`sunrise` true) or no sunset on the local day; see `missing`
        RoundsToMidnight,  // the event falls in the last half minute and rounds to 24.00
        SetNotAfterRise,   // the sunset does not come after the sunrise
    };
    int day = 0;
    int month = 0;
    Why why = Why::NoEvent;
    bool sunrise = true;                            // which event (NoEvent, RoundsToMidnight)
    solar::Missing missing = solar::Missing::None;  // NoEvent: why it is missing
    int riseMinutes = 0, setMinutes = 0;            // SetNotAfterRise: the two times
};

// The records of a year, or the first day that refuses them.
struct Almanac {
    std::vector<Record> records;  // 366 when there is no refusal
    std::optional<Refusal> refusal;
};

// Computes the almanac of `site`. For a year without 29.2. that record holds
// the mean of the unrounded times of 28.2. and 1.3.
Almanac Compute(const Site& site);

// The bytes of the file: each record as day key, sunrise and sunset, each line
// ended by CR LF, times as the hour, "." and two-digit minutes ("7.05").
std::string FileBytes(const std::vector<Record>& records);

// The refusal in one English sentence without the final full stop, e.g.
// "on 1.6. there is no sunset (polar day: the Sun stays above the horizon)".
std::string RefusalText(const Refusal& refusal, const Site& site);

// The refusal in Czech (UTF-8), without the final full stop, e.g.
// "dne 12.6. Slunce nezapadá (polární den)".
std::string CzechRefusalText(const Refusal& refusal);

// Almanac time text of minutes after midnight: "7.05", "16.42".
std::string TimeText(int minutes);

}  // namespace almanac
