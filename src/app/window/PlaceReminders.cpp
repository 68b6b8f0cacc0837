// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The place line's reminders of the two boxes a user easily misses: a shown
// day in the place's summer time while "Letní čas" is unticked (the tables
// would be an hour early), and a leap year in Edit2 while "Přestupný rok" is
// unticked ("II." would make 28 day files). Each is one short sentence in the
// place line with "Zapnout" beside it, which ticks the box.

#include <QDate>

#include "app/place/SummerHints.h"
#include "app/window/Unit2.h"
#include "platform/QtText.h"

namespace {

struct BoxReminder {
    platform::CheckBox* box = nullptr;  // the box "Zapnout" ticks; nullptr: nothing to remind of
    QString sentence;                   // the place line's caption
    QString hint;                       // the place line's hint
    QString buttonHint;
    QString buttonName;  // the accessible name of "Zapnout"
};

BoxReminder ReminderFor(TForm2& form)
{
    const std::string dayKey = form.Edit1.Text();
    const std::string yearText = form.Edit2.Text();
    if (!form.CheckBox1.Checked() && PlaceSummerFor(dayKey, yearText).inSummer) {
        const QString day = platform::QStringFromCp1250(dayKey + yearText);
        return {&form.CheckBox1, QStringLiteral("%1 platí letní čas.").arg(platform::QStringFromCp1250(dayKey)),
                QStringLiteral("Den %1 je podle časového pásma místa v letním čase, „Letní čas“ však není "
                               "zaškrtnut: časy tabulek jsou zimní, o hodinu dřív, než ukazují hodiny. "
                               "Změnit místo (okno Místo).")
                    .arg(day),
                QStringLiteral("Zaškrtne „Letní čas“: den %1 v letním čase").arg(day),
                QStringLiteral("Zapnout letní čas")};
    }
    const int year = YearOfField(yearText);
    if (!form.CheckBox2.Checked() && year != 0 && QDate::isLeapYear(year)) {
        return {&form.CheckBox2, QStringLiteral("Rok %1 je přestupný.").arg(year),
                QStringLiteral("Rok %1 je přestupný, „Přestupný rok“ však není zaškrtnut: měsíc II. dostane "
                               "jen 28 denních souborů, bez 29.2. Změnit místo (okno Místo).")
                    .arg(year),
                QStringLiteral("Zaškrtne „Přestupný rok“: únor roku %1 s 29 dny").arg(year),
                QStringLiteral("Zapnout přestupný rok")};
    }
    return {};
}

// A caption shown as it is: "&" would mark an accelerator.
std::string Caption(QString text) { return platform::Cp1250FromQString(text.replace('&', QStringLiteral("&&"))); }

}  // namespace

void TForm2::ShowBoxReminder()
{
    const BoxReminder reminder = ReminderFor(*this);
    SwitchOnButton.SetVisible(reminder.box != nullptr);
    if (reminder.box == nullptr)
        return;
    // In place of the place, with "Zapnout" where "Almanach ..." would be.
    ThisYearButton.Hide();
    PlaceButton.SetBounds(8, 308, 154, 19);
    PlaceButton.SetCaption(Caption(reminder.sentence));
    PlaceButton.SetHint(platform::Cp1250FromQString(reminder.hint));
    PlaceButton.Widget()->setAccessibleName(reminder.sentence);
    SwitchOnButton.SetHint(platform::Cp1250FromQString(reminder.buttonHint));
    SwitchOnButton.Widget()->setAccessibleName(reminder.buttonName);
}

void TForm2::SwitchOnButtonClick(QObject*)
{
    const BoxReminder reminder = ReminderFor(*this);
    if (reminder.box == nullptr)
        return;
    // The keyboard stays on the box just ticked, as "Zapnout" goes.
    const bool focused = SwitchOnButton.Widget()->hasFocus();
    // Its handler runs: "Letní čas" analyses the day again in summer time.
    reminder.box->SetChecked(true);
    ShowPlace();
    if (focused)
        reminder.box->SetFocus();
}
