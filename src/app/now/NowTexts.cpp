// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/now/NowTexts.h"

#include <QJsonArray>

#include "app/views/Symbols.h"
#include "text/Cp1250.h"

namespace app {

namespace {

// Turns one NowAnswer into Czech sentences, a list of lines, a JSON object and a tooltip; nothing
// here computes times or changes the answer. Sentences held in Windows-1250 pass through Text,
// while clock times go straight through Time. The small line builders are shared: AnswerLines puts
// them behind headings, and ChangeText also serves the Nyní window. Only TrayToolTip looks at the
// failure sentence, so the other builders expect an answer that has been filled in.
QString Text(const std::string& cp1250) { return QString::fromStdString(ToUtf8(cp1250)); }

QString Time(const std::string& time) { return QString::fromStdString(time); }

// The width and the fill character pad each number with zeros, so 7 March 2025 becomes 2025-03-07.
QString IsoDate(const NowAnswer& answer)
{
    return QStringLiteral("%1-%2-%3")
        .arg(answer.year, 4, 10, QLatin1Char('0'))
        .arg(answer.month, 2, 10, QLatin1Char('0'))
        .arg(answer.day, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The arg with three strings fills %1 to %3 in one pass, which leaves %4 as the lowest number for
// the minutes.
QString TattvaLineText(const NowAnswer& answer)
{
    return QStringLiteral("%1 %2–%3, zbývá %4 min")
        .arg(TattvaText(answer.tattva), Time(answer.tattvaStart), Time(answer.tattvaEnd))
        .arg(answer.tattvaMinutesLeft);
}

QString HourLineText(const NowAnswer& answer)
{
    return QStringLiteral("%1, %2, %3–%4, zbývá %5 min")
        .arg(PlanetText(answer.planet), rows::HourKindText(answer.night, answer.hourNumber), Time(answer.hourStart),
             Time(answer.hourEnd))
        .arg(answer.hourMinutesLeft);
}

// Both parts are present when a tattva and an hour begin together; the separator appears only
// then.
QString ChangeText(const NowChange& change)
{
    QStringList parts;
    if (change.tattva)
        parts << TattvaText(*change.tattva);
    if (change.planet)
        parts << QStringLiteral("%1 (%2)").arg(PlanetText(*change.planet),
                                               rows::HourKindText(change.night, change.hourNumber));
    return Time(change.time) + QLatin1Char(' ') + parts.join(QStringLiteral(" · "));
}

// Without padding, unlike IsoDate: 7 March 2025 gives 7.3.2025.
QString TableDateText(const NowAnswer& answer)
{
    return QStringLiteral("%1.%2.%3").arg(answer.day).arg(answer.month).arg(answer.year);
}

QString RulerText(const NowAnswer& answer) { return Text(answer.rulerSentence); }

QStringList AnswerLines(const NowAnswer& answer, const QString& place)
{
    QStringList lines{
        QStringLiteral("Den tabulky: %1").arg(TableDateText(answer)),
        QStringLiteral("Vládce dne: %1").arg(RulerText(answer)),
        QStringLiteral("Tatva: %1").arg(TattvaLineText(answer)),
        QStringLiteral("Planetární hodina: %1").arg(HourLineText(answer)),
        QStringLiteral("Letní čas: %1").arg(answer.summerTime ? QStringLiteral("ano") : QStringLiteral("ne")),
        QStringLiteral("Místo: %1").arg(place),
    };
    for (const NowChange& change : answer.next)
        lines << QStringLiteral("Změna: %1").arg(ChangeText(change));
    return lines;
}

QJsonObject AnswerJson(const NowAnswer& answer, const QString& placeName, int almanacYear)
{
    QJsonArray next;
    for (const NowChange& change : answer.next) {
        QJsonObject item{{QStringLiteral("time"), Time(change.time)}};
        // A key is left out, not set to null, when its side does not change, so a reader has to
        // test for its presence.
        if (change.tattva)
            item.insert(QStringLiteral("tattva"), TattvaText(*change.tattva));
        // The kind and number describe the hour that begins, so they come only with a planet.
        if (change.planet) {
            item.insert(QStringLiteral("planet"), PlanetText(*change.planet));
            item.insert(QStringLiteral("hour_kind"), change.night ? QStringLiteral("night") : QStringLiteral("day"));
            item.insert(QStringLiteral("hour_number"), change.hourNumber);
        }
        next.append(item);
    }
    // QJsonObject keeps its keys sorted, so the order written here does not reach the output.
    // Times go out as strings, minutes and hour numbers as numbers.
    return {
        {QStringLiteral("date"), IsoDate(answer)},
        {QStringLiteral("tattva"), TattvaText(answer.tattva)},
        {QStringLiteral("tattva_start"), Time(answer.tattvaStart)},
        {QStringLiteral("tattva_end"), Time(answer.tattvaEnd)},
        {QStringLiteral("tattva_minutes_left"), answer.tattvaMinutesLeft},
        {QStringLiteral("planet"), PlanetText(answer.planet)},
        {QStringLiteral("hour_kind"), answer.night ? QStringLiteral("night") : QStringLiteral("day")},
        {QStringLiteral("hour_number"), answer.hourNumber},
        {QStringLiteral("hour_start"), Time(answer.hourStart)},
        {QStringLiteral("hour_end"), Time(answer.hourEnd)},
        {QStringLiteral("hour_minutes_left"), answer.hourMinutesLeft},
        {QStringLiteral("ruler_planet"), PlanetText(answer.rulerPlanet)},
        {QStringLiteral("ruler_tattva"), TattvaText(answer.rulerTattva)},
        {QStringLiteral("summer_time"), answer.summerTime},
        {QStringLiteral("place"), placeName},
        {QStringLiteral("almanac_year"), almanacYear},
        {QStringLiteral("next"), next},
    };
}

// The failure sentence takes the place of the tattva and the hour; it is tested first so that
// their fields are not read.
QString TrayToolTip(const NowAnswer& answer)
{
    if (!answer.failure.empty())
        return QStringLiteral("Ombrava\n") + Text(answer.failure);
    return QStringLiteral("Tatva %1, zbývá %2 min\n%3, %4, zbývá %5 min")
        .arg(TattvaText(answer.tattva))
        .arg(answer.tattvaMinutesLeft)
        .arg(PlanetText(answer.planet), rows::HourKindText(answer.night, answer.hourNumber))
        .arg(answer.hourMinutesLeft);
}

}  // namespace app
