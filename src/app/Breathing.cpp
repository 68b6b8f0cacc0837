// The "Dech" page: the three digit displays, the breathing exercise with its
// buttons, and the idle tick that moves the clock and the exercise.
#include "app/Unit2.h"

#include "app/Rhythms.h"
#include "state/Deklar.h"
#include "text/Clock.h"
#include "text/Cp1250.h"

namespace {

const std::string& InhaleName()
{
    static const std::string name = "Nádech"_cp;
    return name;
}

const std::string& HoldName()
{
    static const std::string name = "Dechová zádrž"_cp;
    return name;
}

const std::string& ExhaleName()
{
    static const std::string name = "Výdech"_cp;
    return name;
}

// The limit of the current phase: HoldLimit for the hold, BreathLimit otherwise
// (also while no exercise runs).
std::int32_t LimitInForce() { return PhaseName == HoldName() ? HoldLimit : BreathLimit; }

bool BitmapsReady()
{
    if (!SegmentBlank || !SegmentCell)
        return false;
    for (const auto& digit : DigitBitmaps)
        if (!digit)
            return false;
    return true;
}

void DrawDigitIntoCell(int digit) { SegmentCell->Draw(*DigitBitmaps[static_cast<std::size_t>(digit)], 4, 4); }

// The cell is cleared first and then shows the working cell, whatever digit
// that holds at the moment.
void PaintCell(platform::Image& cell)
{
    cell.Draw(*SegmentBlank, 0, 0);
    cell.Draw(*SegmentCell, 0, 0);
}

// Draws a time text H:mm:ss or HH:mm:ss into six cells, right to left: seconds
// units, seconds tens, minutes units, minutes tens, hours units, hours tens.
// Below ten hours the text has 7 characters and the hours tens show 0.
void PaintTime(const std::string& text, platform::Image& secUnits, platform::Image& secTens, platform::Image& minUnits,
               platform::Image& minTens, platform::Image& hourUnits, platform::Image& hourTens)
{
    PaintDigit(text, 1);
    PaintCell(secUnits);
    PaintDigit(text, 2);
    PaintCell(secTens);
    PaintDigit(text, 4);
    PaintCell(minUnits);
    PaintDigit(text, 5);
    PaintCell(minTens);
    PaintDigit(text, 7);
    PaintCell(hourUnits);
    PaintDigit(text, 8);
    if (text.size() == 7)
        DrawDigitIntoCell(0);
    PaintCell(hourTens);
}

}  // namespace

// --- Digit displays ------------------------------------------------------------

void PaintDigit(const std::string& text, int k)
{
    const long p = static_cast<long>(text.size()) - k + 1;
    if (p < 1 || p > static_cast<long>(text.size()))
        return;
    const char c = text[static_cast<std::size_t>(p - 1)];
    if (c >= '0' && c <= '9')
        DrawDigitIntoCell(c - '0');
}

void TForm2::tajmr_1(const std::string& text)
{
    if (!BitmapsReady())
        return;
    PaintDigit(text, 1);
    PaintCell(Image1);
    PaintDigit(text, 2);
    if (text.size() == 1)
        DrawDigitIntoCell(0);
    PaintCell(Image18);
}

void TForm2::tajmr_2(DateStamp span)
{
    if (!BitmapsReady())
        return;
    PaintTime(TimeText(span), Image2, Image3, Image4, Image5, Image6, Image7);
}

void TForm2::tajmr_3(DateStamp stamp)
{
    if (!BitmapsReady())
        return;
    PaintTime(TimeText(stamp), Image8, Image9, Image10, Image11, Image12, Image13);
}

// --- Phase cycle -----------------------------------------------------------------

void NextPhase()
{
    if (PhaseName == InhaleName())
        PhaseName = HoldName();
    else if (PhaseName == HoldName())
        PhaseName = ExhaleName();
    else if (PhaseName == ExhaleName())
        PhaseName = InhaleName();
}

void BeginPhase()
{
    PhaseStart = CurrentStamp();
    Running = true;
    Paused = false;
}

// --- The idle tick -----------------------------------------------------------------

void TForm2::AppIdle(QObject*, bool& done)
{
    if (Closing) {
        done = true;
        return;
    }
    done = false;
    TickTime = CurrentStamp();
    if (!Running) {
        PhaseStart = TickTime;
        ExerciseStart = TickTime;
    }
    tajmr_3(TickTime);
    PhaseElapsed = TickTime - PhaseStart;
    TotalElapsed = TickTime - ExerciseStart;
    if (!Paused) {
        LastPhaseElapsed = PhaseElapsed;
        LastTotalElapsed = TotalElapsed;
        PhaseSeconds = TimeFields(LastPhaseElapsed).seconds;
        // Equality only: a tick that comes late past the end of the phase lets
        // the phase run on until the seconds field comes round again.
        if (PhaseSeconds == LimitInForce() + 1) {
            BeginPhase();
            NextPhase();
        }
    }
    // The stopwatch of the switching tick still shows the time of the phase
    // that has just ended.
    StopwatchSeconds = static_cast<std::uint16_t>(TimeFields(PhaseElapsed).seconds + 1);
    if (!Running)
        StopwatchSeconds = 0;
    StopwatchText = IntText(StopwatchSeconds);
    if (!Paused)
        tajmr_1(StopwatchText);
    if (!Paused)
        tajmr_2(TotalElapsed);
    // Limits are at least 7 once start-up has set them; a zero limit (start-up
    // never reached) shows 0 rather than dividing by zero.
    const std::int32_t limit = LimitInForce();
    PhasePercent = limit != 0 ? PhaseSeconds * 100 / limit : 0;
    Gauge1.SetProgress(PhasePercent);
    Label3.SetCaption(PhaseName);
    Label3.Repaint();
}

// --- Buttons ---------------------------------------------------------------------

namespace {

void EnablePresets(TForm2& form, bool enabled)
{
    form.Button5.SetEnabled(enabled);
    form.Button6.SetEnabled(enabled);
    form.Button7.SetEnabled(enabled);
    form.Button8.SetEnabled(enabled);
    form.Button9.SetEnabled(enabled);
}

}  // namespace

void TForm2::Button1Click(QObject*)
{
    PhaseStart = CurrentStamp();
    ExerciseStart = CurrentStamp();
    PhaseName = InhaleName();
    Running = true;
    Paused = false;
    EnablePresets(*this, false);
}

void TForm2::Button2Click(QObject*)
{
    Running = false;
    Paused = false;
    PhaseName.clear();
    EnablePresets(*this, true);
}

void TForm2::Button3Click(QObject*)
{
    if (Paused) {
        Paused = false;
        PhaseStart = CurrentStamp() - LastPhaseElapsed;
        ExerciseStart = CurrentStamp() - LastTotalElapsed;
    } else {
        Paused = true;
    }
}

namespace {

// A preset rhythm; the limits are its seconds each minus one.
void SetRhythm(const Rhythm& rhythm)
{
    BreathLimit = rhythm.breathSeconds - 1;
    HoldLimit = rhythm.holdSeconds - 1;
}

}  // namespace

void TForm2::Button5Click(QObject*) { SetRhythm(PresetRhythms[0]); }
void TForm2::Button6Click(QObject*) { SetRhythm(PresetRhythms[1]); }
void TForm2::Button7Click(QObject*) { SetRhythm(PresetRhythms[2]); }
void TForm2::Button8Click(QObject*) { SetRhythm(PresetRhythms[3]); }
void TForm2::Button9Click(QObject*) { SetRhythm(PresetRhythms[4]); }
