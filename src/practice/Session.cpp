// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice/Session.h"

#include <cmath>
#include <cstdio>

namespace practice {

namespace {

// Converts a session's start between seconds of the local clock and ISO text, and endings to and
// from their export keys. StartText splits the seconds into a day and a second of that day with
// FloorDiv, then CivilFromDays makes the date. ParseStartText goes back through DaysFromCivil and
// uses CivilFromDays to refuse days a month does not have. The offset travels beside the local
// seconds and is not added to them here.
constexpr std::int64_t kSecondsPerDay = 86400;
// Days from 30.12.1899 (day 0 of a DateStamp) to 1.1.1970.
constexpr double kUnixDay = 25569.0;

// Days since 1.1.1970 of a civil date (Howard Hinnant's days_from_civil);
// valid for any year of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first: year -1 gives -400 /
    // 400 = -1, and yoe becomes 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;                                   // [0, 399]
    // Years run from March, so a leap day comes last: 1 March gives 0, 29 February (153 * 11 + 2)
    // / 5 + 28 = 365.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // [0, 365]
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month, day;
};

// The civil date of a day since 1.1.1970 (civil_from_days).
Civil CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Rounds down, also below zero: second -1 belongs to day -1, which leaves second 86399 of that
// day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

std::string StartText(const Session& session)
{
    const std::int64_t day = FloorDiv(session.localStart, kSecondsPerDay);
    const std::int64_t second = session.localStart - day * kSecondsPerDay;
    const Civil c = CivilFromDays(day);
    // The sign is printed by itself, so -90 becomes "-01:30".
    const int offset = std::abs(session.offsetMinutes);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", static_cast<long long>(c.year),
                  c.month, c.day, static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                  static_cast<int>(second % 60), session.offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

std::optional<std::pair<std::int64_t, int>> ParseStartText(const std::string& text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0;
    char sign = 0;
    int used = 0;
    // %n is not counted in sscanf's result, so nine fields are expected, and `used` shows that
    // they took the whole text.
    if (text.size() != 25 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &sign, &oh, &om,
                    &used) != 9 ||
        used != 25)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || (sign != '+' && sign != '-') ||
        oh > 18 || om > 59)
        return std::nullopt;
    const std::int64_t days = DaysFromCivil(y, mo, d);
    // 31 April counts to the same day as 1 May, which comes back as day 1.
    if (CivilFromDays(days).day != d)
        return std::nullopt;  // 31.4. and the like
    const int offset = (oh * 60 + om) * (sign == '-' ? -1 : 1);
    return std::pair{days * kSecondsPerDay + std::int64_t{h * 3600 + mi * 60 + s}, offset};
}

// Rounded, because a time held as a fraction of a day can lie just below its whole second.
std::int64_t LocalSecondsOf(double stamp) { return std::llround((stamp - kUnixDay) * kSecondsPerDay); }

std::int64_t LocalDay(const Session& session) { return FloorDiv(session.localStart, kSecondsPerDay); }

const char* EndingKey(Ending ending)
{
    switch (ending) {
    case Ending::Length: return "delka";
    case Ending::Closed: return "zavreno";
    case Ending::Stop: break;
    }
    return "stop";
}

std::optional<Ending> EndingOfKey(const std::string& key)
{
    // Compares with EndingKey's own words, so both directions agree; a new ending must join this
    // list to be read back.
    for (Ending e : {Ending::Length, Ending::Stop, Ending::Closed})
        if (key == EndingKey(e))
            return e;
    return std::nullopt;
}

}  // namespace practice
