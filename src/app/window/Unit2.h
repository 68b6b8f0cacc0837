// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window and the plain procedures of the unit Unit2.

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window/DigitImages.h"
#include "platform/Controls.h"
#include "text/Conversions.h"

using platform::ShiftState;

namespace app {
class BreathingCompanion;
class NowCompanion;
class PracticeCompanion;
}  // namespace app
namespace practice {
enum class Ending;
}

// What a month run tells the one who started it (app/TableWays.h): each day
// file once it is stored, with the lines it holds, and each summer-time
// correction of one.
class DayRunWatch {
public:
    virtual ~DayRunWatch() = default;
    // The day file `fileName` of the day `dayKey` is stored and holds
    // `lines` (without their CR LF); false ends the run there, and the
    // summer-time corrections of the days made follow as after a whole run.
    virtual bool DayMade(const std::string& fileName, const std::string& dayKey, std::vector<std::string> lines) = 0;
    // The summer-time day file `fileName` was corrected in place: the
    // start of summer time's when `start`, else its end's.
    virtual void DayCorrected(const std::string& fileName, bool start) = 0;
};

class TForm2 : public QWidget {
public:
    TForm2();
    ~TForm2() override;

    // Creates the window from its layout and runs FormCreate through the
    // platform's guard (a failure shows the error box and the window opens anyway).
    static std::unique_ptr<TForm2> Create();

    // --- Controls (named as in the layout) ---
    platform::Notebook Notebook1{this};
    platform::Button Button10{this};
    platform::TabSet TabSet1{this};
    // page "Dech"
    platform::GroupBox Dechx{this};
    platform::Button Button1{this}, Button2{this}, Button3{this};
    platform::Panel Panel3{this}, Panel2{this}, Panel1{this}, Panel4{this};
    platform::Image Image1{this}, Image2{this}, Image3{this}, Image4{this}, Image5{this}, Image6{this}, Image7{this},
        Image8{this}, Image9{this}, Image10{this}, Image11{this}, Image12{this}, Image13{this}, Image14{this},
        Image15{this}, Image16{this}, Image17{this}, Image18{this};
    platform::Label Label3{this};
    platform::Gauge Gauge1{this};
    platform::Button Button5{this}, Button6{this}, Button7{this}, Button8{this}, Button9{this};
    // beyond the layout: a rhythm of the user's own, session length, cues
    platform::Label OwnRhythmLabel{this};
    platform::Button OwnRhythmButton{this}, OwnRhythmEditButton{this};
    platform::Label LengthLabel{this};
    platform::SpinBox LengthSpinBox{this};
    platform::CheckBox SoundCheckBox{this};
    platform::Label VolumeLabel{this};
    platform::SpinBox VolumeSpinBox{this};
    platform::Label SummaryLabel{this};
    // page "Tatvy"
    platform::GroupBox Tatvyx{this};
    platform::Panel Panel5{this};
    platform::Label Label1{this}, Label11{this}, Label2{this}, Label4{this}, Label6{this}, Label8{this}, Label9{this},
        Label7{this}, Label10{this};
    platform::Memo Memo1{this};
    platform::Gauge Gauge3{this};
    platform::Label Label5{this}, Label13{this}, Label14{this};
    platform::Edit Edit1{this}, Edit2{this}, Edit3{this}, Edit4{this};
    platform::CheckBox CheckBox1{this}, CheckBox2{this};
    platform::Button Button4{this}, Button11{this}, Button12{this}, Button13{this}, Button14{this}, Button15{this},
        Button16{this}, Button17{this}, Button18{this}, Button19{this}, Button20{this}, Button21{this};
    // beyond the layout: the Nyní window, last in the tab order
    platform::Button NowButton{this};
    // beyond the layout: the place and year of the almanac, which open the
    // "Místo" dialog, and this year's almanac for the same place in one click
    platform::Button PlaceButton{this}, ThisYearButton{this};
    // beyond the layout: "Zapnout" beside the place line's reminder of an
    // unticked "Letní čas" or "Přestupný rok" (app/window/PlaceReminders.cpp)
    platform::Button SwitchOnButton{this};
    // beyond the layout: what keeps the practice log from writing, and the
    // Praxe window's button, last in the page's tab order
    platform::Label PracticeLabel{this};
    platform::Button PracticeButton{this};

    // --- Start-up and shell ---
    void FormCreate(QObject* sender);
    void FormDestroy(QObject* sender);
    // The breathing page as start-up leaves it: rhythm 8x8x8, stopped, no
    // phase, the phase starting now.
    void ResetBreathing();
    void Button10Click(QObject* sender);
    void TabSet1Click(QObject* sender);
    void Button10KeyDown(QObject* sender, std::uint16_t& key, ShiftState shift);

    // --- Digit displays and breathing exercise ---
    void tajmr_1(const std::string& text);
    void tajmr_2(DateStamp span);
    void tajmr_3(DateStamp stamp);
    void AppIdle(QObject* sender, bool& done);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);
    void Button5Click(QObject* sender);
    void Button6Click(QObject* sender);
    void Button7Click(QObject* sender);
    void Button8Click(QObject* sender);
    void Button9Click(QObject* sender);
    // The user's own rhythm: chosen like a preset; edited in a dialog (right
    // click, Shift+Enter or the "..." button).
    void OwnRhythmClick(QObject* sender);
    void OwnRhythmEdit(QObject* sender);
    void SoundCheckBoxClick(QObject* sender);
    void LengthSpinBoxChange(QObject* sender);
    void VolumeSpinBoxChange(QObject* sender);
    // Reads the remembered choices (cues, volume, own rhythm, session length,
    // the chosen rhythm) into the controls and the state; starts the practice
    // reminders when any is remembered.
    void LoadSettings();

    // Opens the Nyní window (raised), or hides it when it is open.
    void NowButtonClick(QObject* sender);
    // The Nyní window with its tray icon and notices (made at first use when
    // the window was not made by Create).
    app::NowCompanion& Now();
    // Opens the Praxe window (raised), or hides it when it is open.
    void PracticeButtonClick(QObject* sender);
    // The practice log of the breathing page (made at first use).
    app::PracticeCompanion& Practice();
    // The window's digit bitmaps.
    DigitImages& Digits() { return digits_; }

    // --- Day analysis ---
    void Bx(QObject* sender);

    // --- Date entry ---
    void Edit1KeyDown(QObject* sender, std::uint16_t& key, ShiftState shift);
    void Edit1Change(QObject* sender);
    void CheckBox1Click(QObject* sender);
    void CheckBox2Click(QObject* sender);

    // --- Minute table, day files, month batch ---
    void Nacti_cas();
    void TatvyxDblClick(QObject* sender);
    void Panel5DblClick(QObject* sender);
    void Button4xClick(QObject* sender);
    void Button11Click(QObject* sender);
    void Button12Click(QObject* sender);
    void Button13Click(QObject* sender);
    void Button14Click(QObject* sender);
    void Button15Click(QObject* sender);
    void Button16Click(QObject* sender);
    void Button17Click(QObject* sender);
    void Button18Click(QObject* sender);
    void Button19Click(QObject* sender);
    void Button20Click(QObject* sender);
    void Button21Click(QObject* sender);
    // The month run of a month button (0 = January: Button4): its summer-time
    // days from Edit3 and Edit4, its days in the almanac, then the generator.
    void MakeMonth(int month, QObject* sender);
    // Told of each day file of a month run and of its corrections; nullptr:
    // the run tells no one.
    DayRunWatch* BetweenDays = nullptr;
    // Called when the day's table "t2.txt" (TatvyxDblClick) is complete and
    // in place: shows it. The table ways bind it when the form is made
    // (app/window/TableWays.h), so that the day's tables never call them.
    std::function<void()> DayTableMade;

    // --- The place of the almanac ---
    // Shows the remembered place and the almanac's year in the place line.
    void ShowPlace();
    void PlaceButtonClick(QObject* sender);
    void ThisYearButtonClick(QObject* sender);
    // A new almanac was installed: the line and the shown day's analysis anew.
    void PlaceChanged();
    // The place line's reminder, when one is due, in place of the place:
    // the shown day lies in the place's summer time with "Letní čas"
    // unticked, or Edit2's year is a leap year with "Přestupný rok" unticked.
    // Shows or hides "Zapnout"; ShowPlace ends with it.
    void ShowBoxReminder();
    // "Zapnout": ticks the box the reminder names.
    void SwitchOnButtonClick(QObject* sender);
    // With "Letní čas podle místa": Edit3, Edit4 and "Letní čas" from the
    // place for the day in Edit1; true when the box changed and its handler
    // has analysed the day already.
    bool ApplyPlaceSummerTime();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The breathing page's choices, their looks and the summary (made with
    // the layout, handed the page's controls).
    std::unique_ptr<app::BreathingCompanion> breathing_;
    std::unique_ptr<app::NowCompanion> now_;
    std::unique_ptr<app::PracticeCompanion> practice_;
    DigitImages digits_;
    // The layout: the table of controls walked, then the tab order of its
    // chains; the handlers from the table of bindings.
    void BuildLayout();
    void MakeBreathing();
    void SetTabOrder();
    void BindEvents();
    // The day-file generator's steps; false ends the run.
    bool SkipAlmanacRecords();
    bool MakeDayFile(QObject* sender);
    // The lines of the day file MakeDayFile stored last, kept for BetweenDays.
    std::vector<std::string> madeLines_;
    // Breathing page: the session ended by its length (the bell, the page as
    // Stop leaves it, the summary).
    void EndSession();
    // The practice log hears of an exercise's start and of its end.
    void BeginPractice();
    void EndPractice(practice::Ending how);
};

// --- Plain procedures of the unit ---

// Breathing phases.
void NextPhase();
void BeginPhase();
// Milliseconds from now until the idle tick can show something new: the next
// second of the clock, and while an exercise runs (not paused) of the phase
// and of the total time.
int MsUntilNextChange();
// Draws digit k (counted from the end of text, 1 = last) into the working cell.
void PaintDigit(DigitImages& images, const std::string& text, int k);

// Day and night lengths from the six time numbers.
void ComputeDayNightLengths();
