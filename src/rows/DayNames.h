// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The names of the days and months as the tables, their pages and the
// summer-time hints write them.

#include <QString>

class QDate;

namespace rows {

// "Pondělí" for 1 to "Neděle" for 7 (QDate::dayOfWeek).
QString WeekdayName(int dayOfWeek);

// The weekday and the date as a heading shows them: "Neděle 14.12.2025".
QString WeekdayTitle(const QDate& date);

// "leden" for 0 to "prosinec" for 11.
QString MonthName(int month);

}  // namespace rows
