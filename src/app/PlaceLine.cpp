// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The place line of the "Tatvy" page: which place and year the almanac is
// for, the way to the "Místo" dialog, and this year's almanac in one click.

#include "app/PlaceDialog.h"
#include "app/SummerHints.h"
#include "app/Unit2.h"
#include "platform/Place.h"
#include "text/Clock.h"
#include "text/Cp1250.h"

namespace {

// A caption shown as it is: "&" would mark an accelerator.
std::string Caption(const QString& text)
{
    // Works on a copy because replace changes the string in place: "A & B" becomes "A && B" and
    // shows a single ampersand.
    QString escaped = text;
    return ToCp1250(escaped.replace(QLatin1Char('&'), QStringLiteral("&&")).toStdString());
}

std::string Hint(const QString& text) { return ToCp1250(text.toStdString()); }

int ThisYear() { return DateFields(CurrentStamp()).year; }

}  // namespace

// Shows one of three states: the sample almanac while no place is chosen, a chosen place with this
// year's almanac, or a chosen place with another year's. With an almanac for 2025 in 2026 the
// caption gains ", letos 2026" and the button for this year's almanac appears.
void TForm2::ShowPlace()
{
    const platform::Place place = platform::RememberedPlace();
    const int year = ThisYear();
    // The sample never counts as an old year, so its only offer is to choose a place.
    const bool oldYear = place.chosen && place.year != year;
    if (!place.chosen) {
        PlaceButton.SetCaption(
            Caption(QStringLiteral("ukázka: %1 %2 — zvolte své místo").arg(place.name).arg(place.year)));
        PlaceButton.SetHint(Hint(QStringLiteral("Almanach je ukázka (místo: %1, rok %2); časy jinde neplatí. "
                                                "Zvolte své místo (okno Místo).")
                                     .arg(place.name)
                                     .arg(place.year)));
    } else {
        PlaceButton.SetCaption(
            Caption(platform::PlaceCaption(place) + (oldYear ? QStringLiteral(", letos %1").arg(year) : QString())));
        // The arguments fill the markers by number, not by their place in the text: the name goes
        // to %1, the year to %2. %3 gets an empty string when the year is current, so that no
        // marker is left showing.
        PlaceButton.SetHint(Hint(QStringLiteral("Almanach na rok %2%3; místo: %1. Změnit místo (okno Místo).")
                                     .arg(place.name)
                                     .arg(place.year)
                                     .arg(oldYear ? QStringLiteral(", ne na letošní rok %1").arg(year) : QString())));
    }
    PlaceButton.Widget()->setAccessibleName(QString::fromStdString(ToUtf8(PlaceButton.Caption())));
    // Gives up 78 pixels of width while the button for this year is visible.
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

// Reads the remembered place again and changes only the year in a local copy, so the place itself
// stays as chosen.
void TForm2::ThisYearButtonClick(QObject*)
{
    platform::Place place = platform::RememberedPlace();
    place.year = ThisYear();
    InstallPlace(place);
}

// Brings the page in line after a change of place; the summer-time hints are worked out again from
// the year Edit2 holds at that moment.
void TForm2::PlaceChanged()
{
    ShowPlace();
    ShowSummerHints(*this);
    Bx(this);
}
