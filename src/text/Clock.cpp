// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Clock.h"

#include <chrono>
#include <ctime>

#include "text/Services.h"

DateStamp CurrentStamp() { return CurrentServices().clock(); }

namespace {

int ClockYear() { return DateFields(CurrentStamp()).year; }

}  // namespace

DateStamp TextToDate(std::string_view text) { return TextToDateIn(text, ClockYear); }

DateStamp SystemStamp()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;

    const std::tm local = LocalCalendarTime(seconds);
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, second, static_cast<int>(ms < 0 ? ms + 1000 : ms));
}
