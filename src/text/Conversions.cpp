// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Conversions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "text/Failure.h"
#include "text/TextOps.h"

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Stamp of 1 January 1970, the epoch of the civil-date algorithms below.
constexpr std::int64_t kUnixEpochStamp = 25'569;
// Stamp of 1 January of year 1: earlier stamps have no calendar date.
constexpr std::int64_t kFirstDayStamp = -693'593;

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar
// (H. Hinnant, "chrono-Compatible Low-Level Date Algorithms").
// Preconditions: 1 <= m <= 12, 1 <= d <= days in that month; any year that
// keeps the result within +-2^31 days. Exact for all such inputs.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);                 // [0, 399]
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;  // [1, 12]
    unsigned day;    // [1, 31]
};

// Inverse of DaysFromCivil, for any day count within +-2^40.
constexpr Civil CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);                    // [0, 146096]
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);  // [0, 365]
    const unsigned mp = (5 * doy + 2) / 153;                       // [0, 11]
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;               // [1, 31]
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;                  // [1, 12]
    return {y + (m <= 2 ? 1 : 0), m, d};
}

static_assert(DaysFromCivil(1899, 12, 30) == -kUnixEpochStamp);
static_assert(DaysFromCivil(1, 1, 1) - DaysFromCivil(1899, 12, 30) == kFirstDayStamp);

// The stamp in whole milliseconds, rounded to nearest with an exact half to
// even. Non-finite stamps count as 0; huge ones are clamped to +-10^18 ms
// (about 1.2 * 10^10 days), far beyond any date the fields can hold.
std::int64_t RoundedMs(DateStamp stamp)
{
    constexpr double kLimitMs = 1e18;
    const double ms = stamp * static_cast<double>(kMsPerDay);
    if (!std::isfinite(ms))
        return 0;
    return static_cast<std::int64_t>(std::nearbyint(std::clamp(ms, -kLimitMs, kLimitMs)));
}

// Whole days of a stamp, counted towards zero: the fraction of a stamp is a
// time of day even below day 0 (-1.25 is 29.12.1899 6:00).
std::int64_t DayOf(DateStamp stamp) { return RoundedMs(stamp) / kMsPerDay; }

std::string TwoDigits(unsigned value)
{
    std::string out(2, '0');
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out;
}

std::string PadLeft(std::string text, int width)
{
    const int w = width > 255 ? 255 : width;
    if (w > 0 && text.size() < static_cast<std::size_t>(w))
        text.insert(0, static_cast<std::size_t>(w) - text.size(), ' ');
    return text;
}

// The digit string of round(magnitude * 10^decimals) from an 18-significant-
// digit decimal expansion, the digit after the last kept one rounding up at 5.
std::string ScaledDigits(double magnitude, int decimals)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17e", magnitude);
    // buffer: d.ddddddddddddddddde[+-]xx
    std::string significant;
    significant.push_back(buffer[0]);
    significant.append(buffer + 2, 17);
    const int exponent = std::atoi(buffer + 20);
    const int keep = exponent + 1 + decimals;  // significant digits left of the cut

    std::string digits;
    bool roundUp = false;
    if (keep < 0) {
        digits = "0";
    } else if (keep <= 18) {
        digits = significant.substr(0, static_cast<std::size_t>(keep));
        roundUp = keep < 18 && significant[static_cast<std::size_t>(keep)] >= '5';
    } else {
        digits = significant + std::string(static_cast<std::size_t>(keep - 18), '0');
    }
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    digits.erase(0, firstNonZero == std::string::npos ? digits.size() : firstNonZero);
    // At least one digit before the point.
    const auto minimum = static_cast<std::size_t>(decimals) + 1;
    if (digits.size() < minimum)
        digits.insert(0, minimum - digits.size(), '0');
    return digits;
}

[[noreturn]] void NotADate(std::string_view text)
{
    throw ConversionError("'" + std::string(text) + "' is not a valid date");
}

// Reading position in a date text; every scan skips the spaces before what it reads.
struct DateScanner {
    std::string_view text;
    std::size_t pos = 0;

    void SkipSpaces()
    {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    }
    bool Separator()
    {
        SkipSpaces();
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            return true;
        }
        return false;
    }
    // Digits are read while the value is below 1000, so a number has at most
    // four digits and a longer run leaves a digit where a separator belongs.
    bool Number(int& value)
    {
        SkipSpaces();
        const std::size_t start = pos;
        value = 0;
        while (pos < text.size() && value < 1000 && text[pos] >= '0' && text[pos] <= '9')
            value = value * 10 + (text[pos++] - '0');
        return pos > start;
    }
};

}  // namespace

std::string IntText(std::int32_t value) { return std::to_string(value); }

std::string IntTextW(std::int32_t value, int width) { return PadLeft(IntText(value), width); }

std::string RealTextW(double x, int width, int decimals)
{
    if (std::isnan(x))
        return PadLeft("NaN", width);
    if (std::isinf(x))
        return PadLeft(x < 0 ? "-Inf" : "Inf", width);
    const int d = decimals < 0 ? 0 : (decimals > 255 ? 255 : decimals);
    std::string digits = ScaledDigits(std::fabs(x), d);
    if (d > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(d), 1, '.');
    if (x < 0)
        digits.insert(digits.begin(), '-');
    return PadLeft(std::move(digits), width);
}

std::int32_t TextToInt(std::string_view text, std::int32_t& errorPos)
{
    if (text.empty()) {
        errorPos = 1;
        return 0;
    }
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    int base = 10;
    if (i < text.size()) {
        if (text[i] == '-') {
            negative = true;
            ++i;
        } else if (text[i] == '+') {
            ++i;
        } else if (text[i] == '$') {
            base = 16;
            ++i;
        }
    }
    if (i == text.size()) {
        errorPos = static_cast<std::int32_t>(text.size() + 1);
        return 0;
    }
    // Magnitude limit of a 32-bit signed value; hexadecimal digits share it.
    const std::int64_t limit = negative ? 2'147'483'648LL : 2'147'483'647LL;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        const std::int64_t next = value * base + digit;
        if (digit < 0 || next > limit) {
            // Stops here: the digits so far, unsigned (wraps only for the
            // magnitude 2^31 read after a minus sign).
            errorPos = static_cast<std::int32_t>(i + 1);
            return static_cast<std::int32_t>(value);
        }
        value = next;
    }
    errorPos = 0;
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t TextToIntStrict(std::string_view text)
{
    std::int32_t errorPos = 0;
    const std::int32_t value = TextToInt(text, errorPos);
    if (errorPos != 0)
        throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

std::string DateText(DateStamp stamp)
{
    const DateParts date = DateFields(stamp);
    std::string year = std::to_string(date.year);
    if (year.size() < 4)
        year.insert(0, 4 - year.size(), '0');
    return std::to_string(date.day) + "." + std::to_string(date.month) + "." + year;
}

std::string AlmanacTimeText(int hour, int minute) { return IntText(hour) + "." + ZeroPadded(IntText(minute)); }

std::string TimeText(DateStamp stampOrSpan)
{
    const TimeParts time = TimeFields(stampOrSpan);
    return std::to_string(time.hours) + ":" + TwoDigits(time.minutes) + ":" + TwoDigits(time.seconds);
}

DateStamp TextToDateIn(std::string_view text, int (*currentYear)())
{
    DateScanner scan{text};
    int day = 0;
    int month = 0;
    int year = 0;
    if (!scan.Number(day) || !scan.Separator() || !scan.Number(month))
        NotADate(text);
    if (scan.Separator()) {
        if (!scan.Number(year))
            NotADate(text);
        if (year <= 99)
            year += currentYear() / 100 * 100;
    } else {
        year = currentYear();
    }
    scan.Separator();
    scan.SkipSpaces();
    if (scan.pos != text.size())
        NotADate(text);
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        NotADate(text);
    return EncodeDate(year, month, day);
}

DateParts DateFields(DateStamp stamp)
{
    const std::int64_t day = DayOf(stamp);
    if (day < kFirstDayStamp)
        return {};
    const Civil civil = CivilFromDays(day - kUnixEpochStamp);
    if (civil.year > 65535)
        return {};
    return {static_cast<std::uint16_t>(civil.year), static_cast<std::uint16_t>(civil.month),
            static_cast<std::uint16_t>(civil.day)};
}

int WeekdayOf(DateStamp stamp)
{
    // Day 0 was a Saturday (7).
    const std::int64_t shifted = (DayOf(stamp) + 6) % 7;
    return static_cast<int>(shifted < 0 ? shifted + 7 : shifted) + 1;
}

TimeParts TimeFields(DateStamp stampOrSpan)
{
    const std::int64_t ms = std::llabs(RoundedMs(stampOrSpan)) % kMsPerDay;  // [0, 86399999]
    return {static_cast<std::uint16_t>(ms / 3'600'000), static_cast<std::uint16_t>(ms / 60'000 % 60),
            static_cast<std::uint16_t>(ms / 1000 % 60), static_cast<std::uint16_t>(ms % 1000)};
}

DateStamp EncodeDate(int year, int month, int day)
{
    return static_cast<DateStamp>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                                  kUnixEpochStamp);
}

DateStamp EncodeTime(int hours, int minutes, int seconds, int milliseconds)
{
    const std::int64_t ms = hours * 3'600'000LL + minutes * 60'000LL + seconds * 1000LL + milliseconds;
    return static_cast<DateStamp>(ms) / static_cast<DateStamp>(kMsPerDay);
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) { return MonthLength(month, IsLeapYear(year)); }
