// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ctime>
#include <string_view>

#include "text/Conversions.h"

// The current local date and time, to the millisecond, read from the clock of
// the installed services (tests install a fixed or stepping one).
DateStamp CurrentStamp();

// The system's local time as a stamp.
DateStamp SystemStamp();

// Parses d.m[.y[.]] to midnight of that day (TextToDateIn), a two-number text
// in the clock's year, a year 0..99 in its century.
DateStamp TextToDate(std::string_view text);

// The calendar fields of `seconds` in the system's local zone, by the C
// runtime's thread-safe call (one file a platform: ClockPosix.cpp,
// ClockWindows.cpp).
std::tm LocalCalendarTime(std::time_t seconds);
