// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rows/TableDay.h"

namespace rows {

namespace {

constexpr int MinutesPerDay = 1440;

// The last span that starts at or before `minute`.
template <typename Span>
const Span* SpanAt(const std::vector<Span>& spans, int minute)
{
    const Span* found = nullptr;
    for (const Span& span : spans) {
        // Relies on the spans being in time order: the first later start ends the search, and a
        // minute before every span gives nullptr.
        if (span.start > minute)
            break;
        found = &span;
    }
    return found;
}

}  // namespace

QString TableDay::ClockText(int minute) const
{
    int clock = startClock + minute;
    // The minute of the change itself already shows the shifted time.
    if (clockChangeAt && minute >= *clockChangeAt)
        clock += clockShift;
    // A C++ remainder keeps the sign, so a day is added before the second one: -50 becomes 1390,
    // shown as 23:10, and 1445 becomes 5, shown as 0:05.
    clock = ((clock % MinutesPerDay) + MinutesPerDay) % MinutesPerDay;
    return QStringLiteral("%1:%2").arg(clock / 60).arg(clock % 60, 2, 10, QLatin1Char('0'));
}

const TableDay::TattvaSpan* TableDay::TattvaAt(int minute) const { return SpanAt(tattvas, minute); }

const TableDay::HourSpan* TableDay::HourAt(int minute) const { return SpanAt(hours, minute); }

QString HourKindText(bool night, int number)
{
    return (night ? QStringLiteral("noční hodina %1") : QStringLiteral("denní hodina %1")).arg(number);
}

}  // namespace rows
