// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Days since 30 December 1899 (day 0); the fraction is the time of day.
// The difference of two stamps is a span in days.
using DateStamp = double;

// Decimal digits, '-' before a negative number, no padding.
std::string IntText(std::int32_t value);
// IntText preceded by spaces up to width w (w taken as at most 255); never cut.
std::string IntTextW(std::int32_t value, int width);
// x rounded to d decimals (18 significant digits, halves away from zero),
// padded with spaces on the left up to width w (w and d taken as at most 255);
// never cut.
std::string RealTextW(double x, int width, int decimals);

// Lenient conversion: errorPos is 0 on success, else the 1-based position where
// the conversion stopped (value = digits read so far, sign not applied).
// '$' introduces hexadecimal digits.
std::int32_t TextToInt(std::string_view text, std::int32_t& errorPos);
// TextToInt; a non-zero error position throws ConversionError
// "'<text>' is not a valid integer value".
std::int32_t TextToIntStrict(std::string_view text);

// An almanac time: the hour without a leading zero, ".", two-digit minutes
// (7.05, 16.42), as the almanac writes it and the day analysis shows it.
std::string AlmanacTimeText(int hour, int minute);

// Short date, Czech form: d.m.yyyy without leading zeros (14.12.2024).
std::string DateText(DateStamp stamp);
// Long time, Czech form: H:mm:ss of the time of day (9:05:03, 14:30:00).
std::string TimeText(DateStamp stampOrSpan);
// Parses d.m[.y[.]] (spaces allowed before numbers and separators) to midnight
// of that day; a two-number text takes the year `currentYear` gives, a year
// 0..99 its century (asked only then). Throws ConversionError "'<text>' is not
// a valid date". TextToDate (text/Clock.h) asks the clock.
DateStamp TextToDateIn(std::string_view text, int (*currentYear)());

struct DateParts {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
};
// Gregorian date of the stamp (after millisecond rounding); all 0 before 1.1.0001.
DateParts DateFields(DateStamp stamp);
// 1 = Sunday ... 7 = Saturday.
int WeekdayOf(DateStamp stamp);

struct TimeParts {
    std::uint16_t hours = 0;
    std::uint16_t minutes = 0;
    std::uint16_t seconds = 0;
    std::uint16_t milliseconds = 0;
};
// Time of day of a stamp or span: rounded to whole milliseconds (exact half to
// even), magnitude taken, whole days dropped.
TimeParts TimeFields(DateStamp stampOrSpan);

// Stamp of midnight of a Gregorian date (year 1..9999); the caller checks validity.
DateStamp EncodeDate(int year, int month, int day);
// Stamp of a time of day as a fraction of a day.
DateStamp EncodeTime(int hours, int minutes, int seconds, int milliseconds);
bool IsLeapYear(int year);
// The days of `month` (1-12; 0 for another number), February's 29 in a leap year.
constexpr int MonthLength(int month, bool leapYear)
{
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && leapYear ? 29 : kDays[month - 1];
}
int DaysInMonth(int year, int month);
