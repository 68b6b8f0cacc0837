// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window/FormAccess.h"

#include <QWidget>

#include <array>

#include "app/window/Unit2.h"
#include "platform/Accessibility.h"
#include "platform/Keyboard.h"
#include "rows/DayNames.h"

namespace app {

namespace {

// The cells of a display are drawn pictures: the display tells their value.
void HideCells(const platform::Control& panel)
{
    for (QObject* child : panel.Widget()->children())
        if (child->isWidgetType())
            platform::HideFromAccess(static_cast<QWidget*>(child));
}

void NameMonths(TForm2& form)
{
    const std::array<platform::Button*, 12> months = {&form.Button4,  &form.Button11, &form.Button12, &form.Button13,
                                                      &form.Button14, &form.Button15, &form.Button16, &form.Button17,
                                                      &form.Button18, &form.Button19, &form.Button20, &form.Button21};
    for (std::size_t i = 0; i < months.size(); ++i)
        months[i]->Widget()->setAccessibleName(QStringLiteral("Tabulky: ") + rows::MonthName(static_cast<int>(i)));
}

}  // namespace

void DescribeForAccess(TForm2& form)
{
    form.TabSet1.Widget()->setAccessibleName(QStringLiteral("Stránky"));
    platform::ShowAsText(form.Panel3.Widget(), QStringLiteral("Hodiny"));
    HideCells(form.Panel3);
    platform::ShowAsText(form.Panel2.Widget(), QStringLiteral("Celková doba cvičení"));
    HideCells(form.Panel2);
    platform::ShowAsText(form.Image18.Widget(), QStringLiteral("Stopky fáze"), form.Image1.Widget());
    platform::HideFromAccess(form.Image1.Widget());
    form.Panel1.Widget()->setAccessibleName(QStringLiteral("Průběh cviku"));
    form.Panel4.Widget()->setAccessibleName(QStringLiteral("Volba cviku"));
    form.Panel5.Widget()->setAccessibleName(QStringLiteral("Přehled dne"));
    form.Memo1.Widget()->setAccessibleName(QStringLiteral("Celodenní tabulka"));
    form.Label3.Widget()->setAccessibleName(QStringLiteral("Fáze"));
    form.Gauge1.Widget()->setAccessibleName(QStringLiteral("Stav cviku"));
    form.Gauge3.Widget()->setAccessibleName(QStringLiteral("Průběh výpočtu tabulek"));
    for (platform::Button* rhythm :
         {&form.Button5, &form.Button6, &form.Button7, &form.Button8, &form.Button9, &form.OwnRhythmButton})
        platform::ShowAsToggle(rhythm->Widget());
    form.Edit2.Widget()->setAccessibleName(QStringLiteral("Rok"));
    NameMonths(form);
    // The sound box's tick in black on its white box (yellow, the page's
    // text colour, would hardly show there).
    QPalette tick = form.SoundCheckBox.Widget()->palette();
    tick.setColor(QPalette::Text, QColor(0, 0, 0));
    form.SoundCheckBox.Widget()->setPalette(tick);
    // The focus frame in the pages' colours: black at the edge, yellow within
    // (the chosen rhythm's frame is yellow at the edge, so the two differ).
    platform::ShowFocusFrames(&form, QColor(0, 0, 0), QColor(255, 255, 0));
}

std::string DisplayedDigits(const std::string& text, std::size_t cells)
{
    if (text.size() >= cells)
        return text.substr(text.size() - cells);
    return std::string(cells - text.size(), '0') + text;
}

}  // namespace app
