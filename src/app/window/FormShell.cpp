// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up, shutdown and page switching.

#include <QApplication>
#include <QKeyEvent>

#include "state/DayFiles.h"
#include "app/now/NowCompanion.h"
#include "app/practice/PracticeCompanion.h"
#include "app/window/Unit2.h"
#include "platform/Application.h"
#include "state/Deklar.h"
#include "text/Clock.h"
#include "text/Conversions.h"
#include "text/TextOps.h"

std::unique_ptr<TForm2> TForm2::Create()
{
    std::unique_ptr<TForm2> form;
    {
        const platform::ScopedControlFontDefault controlFont;
        form = std::make_unique<TForm2>();
    }
    // A failure ends FormCreate; the window opens all the same.
    platform::RunGuarded([&] { form->FormCreate(form.get()); });
    form->LoadSettings();
    form->now_ = std::make_unique<app::NowCompanion>(form.get());
    form->now_->Start();
    // The first control of the shown page's tab order, so that a first Enter
    // analyses the day instead of pressing "Konec".
    form->Edit1.SetFocus();
    return form;
}

void TForm2::FormCreate(QObject* sender)
{
    // What a run cut short by a crash left in the working folder.
    RemoveLeftoverTemporaries();
    LeapYear = false;
    DateKey = DateText(CurrentStamp());
    SelectedDate = CurrentStamp();
    const DateParts today = DateFields(SelectedDate);
    SelYear = today.year;
    SelMonth = today.month;
    SelDay = today.day;
    Edit2.SetText(IntText(SelYear));
    // Cut the year off: "14.12.2024" leaves the day key "14.12.".
    if (DateKey.size() >= 4)
        DeleteText(DateKey, static_cast<int>(DateKey.size()) - 3, 4);

    FindAlmanacDay();
    Edit1.SetText(DateKey);
    Bx(sender);

    Closing = false;
    digits_.LoadSegments();
    Image1.Draw(*digits_.SegmentBlank, 0, 0);
    digits_.LoadDigits();

    ResetBreathing();
    platform::SetIdleHandler([this](bool& done) { AppIdle(this, done); }, MsUntilNextChange);
    DateEdited = false;
}

void TForm2::FormDestroy(QObject*) { digits_.Free(); }

app::NowCompanion& TForm2::Now()
{
    if (!now_) {
        now_ = std::make_unique<app::NowCompanion>(this);
        now_->openPractice = [this] { Practice().ShowWindow(); };
        now_->toolTipMore = [this] { return practice_ ? practice_->GoalText() : QString(); };
    }
    return *now_;
}

void TForm2::NowButtonClick(QObject*) { Now().ToggleWindow(); }

void TForm2::PracticeButtonClick(QObject*) { Practice().ToggleWindow(); }

void TForm2::ResetBreathing()
{
    BreathLimit = 7;
    HoldLimit = 7;
    Running = false;
    Paused = false;
    PhaseName.clear();
    PhaseStart = CurrentStamp();
}

void TForm2::Button10Click(QObject*)
{
    Closing = true;
    close();
}

void TForm2::TabSet1Click(QObject*)
{
    if (TabSet1.TabIndex() == 0)
        Notebook1.SetActivePage("dech");
    if (TabSet1.TabIndex() == 1)
        Notebook1.SetActivePage("tatvy");
}

void TForm2::Button10KeyDown(QObject*, std::uint16_t& key, ShiftState shift)
{
    if (key != platform::VK_TAB || shift != platform::ssCtrl)
        return;
    if (TabSet1.TabIndex() == 0) {
        TabSet1.SetTabIndex(1);
        Notebook1.SetActivePage("Tatvy");
        Button10.SetFocus();
    } else if (TabSet1.TabIndex() == 1) {
        TabSet1.SetTabIndex(0);
        Notebook1.SetActivePage("Dech");
    }
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // The window's own key-down binding acts only while no control has the focus;
    // keys that a control passed up to its parents are not the window's.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == this) {
        std::uint16_t key = platform::VirtualKeyOf(event);
        const ShiftState shift = platform::ShiftStateOf(event);
        platform::RunGuarded([&] { Button10KeyDown(this, key, shift); });
    }
    QWidget::keyPressEvent(event);
}
