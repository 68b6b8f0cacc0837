// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The place line of the "Tatvy" page: which place and year the almanac is
// for, the way to the "Místo" dialog, and this year's almanac in one click.

#include "app/place/PlaceDialog.h"
#include "app/window/SummerFields.h"
#include "app/window/Unit2.h"
#include "platform/Place.h"
#include "text/Clock.h"
#include "text/Cp1250.h"

namespace {

// A caption shown as it is: "&" would mark an accelerator.
std::string Caption(const QString& text)
{
    QString escaped = text;
    return ToCp1250(escaped.replace(QLatin1Char('&'), QStringLiteral("&&")).toStdString());
}

std::string Hint(const QString& text) { return ToCp1250(text.toStdString()); }

int ThisYear() { return DateFields(CurrentStamp()).year; }

// The year typed into Edit2 when it is one of four digits; else this year.
int AskedYear(const std::string& text)
{
    const bool digits = text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos;
    return digits && text[0] != '0' ? std::stoi(text) : ThisYear();
}

}  // namespace

void TForm2::ShowPlace()
{
    const platform::Place place = platform::RememberedPlace();
    const int year = ThisYear();
    const bool oldYear = place.chosen && place.year != year;
    // Tables of a year that is neither this one nor the almanac's.
    const int asked = AskedYear(Edit2.Text());
    const bool otherYear = asked != year && asked != place.year;
    QString note = platform::OtherYearNote(place, asked);
    note = otherYear ? QLatin1Char(' ') + note.left(1).toUpper() + note.mid(1) + QLatin1Char('.') : QString();
    const QString tables = otherYear ? QStringLiteral(", ne %1").arg(asked) : QString();
    if (!place.chosen) {
        PlaceButton.SetCaption(
            Caption(QStringLiteral("ukázka: %1 %2%3 — zvolte své místo").arg(place.name).arg(place.year).arg(tables)));
        PlaceButton.SetHint(Hint(QStringLiteral("Almanach je ukázka (místo: %1, rok %2); časy jinde neplatí. "
                                                "Zvolte své místo (okno Místo).%3")
                                     .arg(place.name)
                                     .arg(place.year)
                                     .arg(note)));
    } else {
        const QString against = otherYear ? tables : oldYear ? QStringLiteral(", letos %1").arg(year) : QString();
        PlaceButton.SetCaption(Caption(platform::PlaceCaption(place) + against));
        PlaceButton.SetHint(Hint(QStringLiteral("Almanach na rok %2%3; místo: %1. Změnit místo (okno Místo).%4")
                                     .arg(place.name)
                                     .arg(place.year)
                                     .arg(oldYear ? QStringLiteral(", ne na letošní rok %1").arg(year) : QString())
                                     .arg(note)));
    }
    PlaceButton.Widget()->setAccessibleName(QString::fromStdString(ToUtf8(PlaceButton.Caption())));
    PlaceButton.SetBounds(8, 308, oldYear ? 154 : 232, 19);
    ThisYearButton.SetVisible(oldYear);
    ThisYearButton.SetCaption(Caption(QStringLiteral("Almanach %1").arg(year)));
    ThisYearButton.SetHint(
        Hint(QStringLiteral("Spočítá a zapíše almanach na rok %1; místo: %2").arg(year).arg(place.name)));
    ThisYearButton.Widget()->setAccessibleName(
        QStringLiteral("Almanach na rok %1; místo: %2").arg(year).arg(place.name));
    ShowBoxReminder();
}

void TForm2::PlaceButtonClick(QObject*) { OpenPlaceDialog(this); }

void TForm2::ThisYearButtonClick(QObject*)
{
    platform::Place place = platform::RememberedPlace();
    place.year = ThisYear();
    InstallPlace(place);
}

void TForm2::PlaceChanged()
{
    ShowPlace();
    ShowSummerHints(*this);
    Bx(this);
}
