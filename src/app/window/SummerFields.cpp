// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window/SummerFields.h"

#include <QEvent>

#include "app/place/SummerHints.h"
#include "app/window/Unit2.h"
#include "text/Cp1250.h"

namespace {

// Shows a field's hint in the place line while the field has the focus.
class FocusHint : public QObject {
public:
    // The field's widget is the QObject parent, so it deletes the filter with itself and nobody
    // else has to.
    FocusHint(TForm2& form, platform::Edit& field) : QObject(field.Widget()), form_(form), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // Read at each focus, so a hint that ShowSummerHints has since changed for another
            // year is picked up; the "&" doubling alters only this copy.
            QString hint = field_.Widget()->toolTip();
            // Both buttons go because the line widens from 154 to 232 over their place; ShowPlace
            // decides on focus-out which one returns.
            form_.ThisYearButton.Hide();
            form_.SwitchOnButton.Hide();
            form_.PlaceButton.SetBounds(8, 308, 232, 19);
            form_.PlaceButton.SetCaption(ToCp1250(hint.replace(QLatin1Char('&'), QStringLiteral("&&")).toStdString()));
        } else if (event->type() == QEvent::FocusOut) {
            form_.ShowPlace();
        }
        // The base class returns false, so the field still handles its own focus events.
        return QObject::eventFilter(watched, event);
    }

private:
    TForm2& form_;
    platform::Edit& field_;
};

}  // namespace

void ShowSummerHints(TForm2& form)
{
    const SummerFieldHints hints = SummerHintsFor(form.Edit2.Text());
    form.Edit3.SetHint(hints.start);
    form.Edit4.SetHint(hints.end);
}

void ShowHintsOnFocus(TForm2& form)
{
    // Each call adds another filter per field, so call this once per form.
    for (platform::Edit* field : {&form.Edit3, &form.Edit4})
        field->Widget()->installEventFilter(new FocusHint(form, *field));
}

bool TForm2::ApplyPlaceSummerTime()
{
    if (!SummerFromPlace())
        return false;
    const PlaceSummer summer = PlaceSummerFor(Edit1.Text(), Edit2.Text());
    // With no known summer time both fields and the box keep what they hold.
    if (!summer.known)
        return false;
    Edit3.SetText(summer.start);
    Edit4.SetText(summer.end);
    // False means only that the box did not change and its handler did not run; the two fields are
    // already refilled.
    if (CheckBox1.Checked() == summer.inSummer)
        return false;
    // The box's own handler analyses the day again, in the new time.
    CheckBox1.SetChecked(summer.inSummer);
    return true;
}
