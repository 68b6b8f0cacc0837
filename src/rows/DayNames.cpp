// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rows/DayNames.h"

#include <QDate>

#include <array>

namespace rows {

namespace {

// Looks up Czech weekday and month names in two fixed tables and builds the date heading from
// them.
constexpr std::array<const char*, 7> kWeekdays = {"Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota", "Neděle"};
constexpr std::array<const char*, 12> kMonths = {"leden",    "únor",  "březen", "duben", "květen",   "červen",
                                                 "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};

}  // namespace

// For an invalid date dayOfWeek is 0; the index then wraps to a huge number and at() throws
// std::out_of_range.
QString WeekdayName(int dayOfWeek) { return QString::fromUtf8(kWeekdays.at(static_cast<std::size_t>(dayOfWeek - 1))); }

QString WeekdayTitle(const QDate& date)
{
    return QStringLiteral("%1 %2.%3.%4")
        .arg(WeekdayName(date.dayOfWeek()))
        .arg(date.day())
        .arg(date.month())
        .arg(date.year());
}

// Counts from 0, unlike QDate::month(), so a QDate's month needs 1 taken off first.
QString MonthName(int month) { return QString::fromUtf8(kMonths.at(static_cast<std::size_t>(month))); }

}  // namespace rows
