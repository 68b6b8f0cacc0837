// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "text/Conversions.h"

// Sunrise and sunset of one local day, from the solar position series of
// Meeus's "Astronomical Algorithms" in the form the NOAA solar calculator uses
// them. Pure functions: no state, no files.
namespace solar {

// The altitude of the Sun's centre at sunrise and sunset: 34' of refraction
// and 16' of semi-diameter below the horizon.
inline constexpr double kEventAltitudeDeg = -50.0 / 60.0;

struct Place {
    double latitude = 0;        // degrees, north positive
    double longitude = 0;       // degrees, east positive
    double utcOffsetHours = 0;  // local standard time minus UTC
};

// Why a local day lacks an event.
enum class Missing {
    None,        // the event is there
    PolarDay,    // the Sun stays above the horizon all day
    PolarNight,  // the Sun stays below the horizon all day
    OtherDay,    // the Sun does rise (set) that day by the Sun, but by the
                 // clock the event falls into the day before or after
};

struct DayEvents {
    // Minutes after local midnight, unrounded, in [0, 1440); empty when the
    // local day has no such event. Should a day hold two (possible only
    // where the event comes close to midnight), the earlier one is given.
    std::optional<double> sunrise;
    std::optional<double> sunset;
    Missing sunriseMissing = Missing::None;
    Missing sunsetMissing = Missing::None;
};

// Sunrise and sunset in local standard time of the local day that starts at
// midnight of `day` (a DateStamp of a whole day, as EncodeDate gives it).
// Each event is iterated from the nearest local solar noon until it is stable
// and is counted in the local day in which it falls.
DayEvents SunEvents(const Place& place, DateStamp day);

// UTC minutes after midnight of `day` of the sunrise (rise true) or sunset
// that belongs to the solar noon of that UTC date; empty when the Sun does
// not reach the event altitude that day (polar day or night; `polarDay`
// tells which).
std::optional<double> EventUtcMinutes(bool rise, double latitude, double longitude, DateStamp day,
                                      bool* polarDay = nullptr);

}  // namespace solar
