// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The answer of what is in force now in words: the lines of `ombrava --now`,
// of the Nyní window and of the tray's tooltip.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "rows/TableDay.h"
#include "state/Now.h"

namespace app {

// "Akaša 7:05–7:29, zbývá 24 min"
QString TattvaLineText(const NowAnswer& answer);
// "Slunce, denní hodina 1, 7:05–7:50, zbývá 45 min"
QString HourLineText(const NowAnswer& answer);
// "7:29 Wayu", "7:50 Venuše (denní hodina 2)", "7:06 Akaša · Měsíc (denní hodina 1)"
QString ChangeText(const NowChange& change);
// The table's day, "14.12.2025".
QString TableDateText(const NowAnswer& answer);
// The day's ruler as the day view names it (Label11).
QString RulerText(const NowAnswer& answer);
// The lines of `ombrava --now`, one an item; `place` is the place and almanac line.
QStringList AnswerLines(const NowAnswer& answer, const QString& place);
// The object of `ombrava --now --json`.
QJsonObject AnswerJson(const NowAnswer& answer, const QString& placeName, int almanacYear);
// The tray's tooltip: the tattva, the planetary hour and the minutes left.
QString TrayToolTip(const NowAnswer& answer);

}  // namespace app
