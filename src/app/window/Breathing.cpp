// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The "Dech" page: the breathing exercise with its buttons, and the idle tick
// that moves the clock and the exercise (the digit displays are drawn by
// DigitDisplay.cpp).
#include "app/window/Unit2.h"

#include <algorithm>

#include "app/window/Rhythms.h"
#include "platform/CueOutput.h"
#include "practice/Session.h"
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

const std::string& RestName()
{
    static const std::string name = "Zádrž po výdechu"_cp;
    return name;
}

// The phase that ends a breath: the hold after the exhale, when there is one.
const std::string& LastPhaseName() { return RestLimit >= 0 ? RestName() : ExhaleName(); }

// The limit of the current phase: HoldLimit for the hold, BreathLimit otherwise
// (also while no exercise runs); an exhale of the user's own rhythm may have
// a limit of its own, and so has its hold after the exhale.
std::int32_t LimitInForce()
{
    if (PhaseName == HoldName())
        return HoldLimit;
    if (PhaseName == RestName())
        return RestLimit;
    if (PhaseName == ExhaleName() && ExhaleLimit >= 0)
        return ExhaleLimit;
    return BreathLimit;
}

// Phases shorter than a minute are timed by the seconds field of their
// elapsed time (0 to 59), which comes round again after a missed end. A
// minute and longer can only be timed by the whole seconds.
constexpr std::int32_t kLongPhaseLimit = 59;

int WholeSeconds(DateStamp span)
{
    const TimeParts t = TimeFields(span);
    return t.hours * 3600 + t.minutes * 60 + t.seconds;
}

int PhaseSecondsOf(DateStamp span, std::int32_t limit)
{
    return limit >= kLongPhaseLimit ? WholeSeconds(span) : TimeFields(span).seconds;
}

bool PhaseHasEnded(int seconds, std::int32_t limit)
{
    return limit >= kLongPhaseLimit ? seconds >= limit + 1 : seconds == limit + 1;
}

// The cue of the phase that began at PhaseStart; the hold after the exhale
// has the hold's cue, as the one after the inhale.
void CueFor(const std::string& phase)
{
    using platform::Cue;
    if (!CuesOn)
        return;
    if (phase == InhaleName())
        platform::Cues().Play(Cue::Inhale, PhaseStart);
    else if (phase == HoldName() || phase == RestName())
        platform::Cues().Play(Cue::Hold, PhaseStart);
    else if (phase == ExhaleName())
        platform::Cues().Play(Cue::Exhale, PhaseStart);
}

// Milliseconds until the rounded milliseconds of `span` reach the next whole second.
int MsToNextSecond(DateStamp span) { return 1000 - TimeFields(span).milliseconds % 1000; }

}  // namespace

// --- Phase cycle -----------------------------------------------------------------

void NextPhase()
{
    if (PhaseName == InhaleName())
        PhaseName = HoldLimit >= 0 ? HoldName() : ExhaleName();  // a hold of 0 s is skipped
    else if (PhaseName == HoldName())
        PhaseName = ExhaleName();
    else if (PhaseName == ExhaleName())
        PhaseName = RestLimit >= 0 ? RestName() : InhaleName();
    else if (PhaseName == RestName())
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
    SwitchingTick = false;
    TickTime = CurrentStamp();
    if (!Running) {
        PhaseStart = TickTime;
        ExerciseStart = TickTime;
    }
    tajmr_3(TickTime);
    PhaseElapsed = TickTime - PhaseStart;
    TotalElapsed = TickTime - ExerciseStart;
    // The phase whose time PhaseElapsed measures, also after a switch below.
    const std::int32_t measuredLimit = LimitInForce();
    if (!Paused) {
        LastPhaseElapsed = PhaseElapsed;
        LastTotalElapsed = TotalElapsed;
        PhaseSeconds = static_cast<std::uint16_t>(PhaseSecondsOf(LastPhaseElapsed, measuredLimit));
        // Below a minute equality only: a tick that comes late past the end of
        // the phase lets the phase run on until the seconds field comes round
        // again.
        if (PhaseHasEnded(PhaseSeconds, measuredLimit)) {
            const bool breathEnded = PhaseName == LastPhaseName();
            if (breathEnded)
                ++BreathsTaken;
            if (breathEnded && SessionMinutes > 0 && WholeSeconds(LastTotalElapsed) >= SessionMinutes * 60) {
                // The session is over with this whole breath; this tick shows
                // what a tick after Stop shows, and the summary of the session.
                DoneSeconds = WholeSeconds(LastTotalElapsed);
                DoneBreaths = BreathsTaken;
                EndSession();
                PhaseStart = ExerciseStart = TickTime;
                PhaseElapsed = TotalElapsed = 0;
                PhaseSeconds = 0;
            } else {
                BeginPhase();
                NextPhase();
                CueFor(PhaseName);
                SwitchingTick = true;
            }
        }
    }
    // The stopwatch of the switching tick still shows the time of the phase
    // that has just ended.
    StopwatchSeconds = static_cast<std::uint16_t>(PhaseSecondsOf(PhaseElapsed, measuredLimit) + 1);
    if (!Running)
        StopwatchSeconds = 0;
    StopwatchText = IntText(StopwatchSeconds);
    if (!Paused)
        tajmr_1(StopwatchText);
    if (!Paused)
        tajmr_2(TotalElapsed);
    // A zero limit shows 0 while stopped (start-up never reached) and 100 in
    // the one second of a 1 s phase.
    const std::int32_t limit = LimitInForce();
    PhasePercent = limit > 0 ? PhaseSeconds * 100 / limit : (Running && limit == 0 ? 100 : 0);
    Gauge1.SetProgress(PhasePercent);
    Label3.SetCaption(PhaseName);
    Label3.Repaint();
}

int MsUntilNextChange()
{
    // The switching tick shows the phase that ended; with ticks coming one
    // after another that lasts no longer than the steady pace of 10 ms.
    constexpr int kAfterSwitchMs = 10;
    const DateStamp now = CurrentStamp();
    int wait = MsToNextSecond(now);
    if (SwitchingTick)
        wait = std::min(wait, kAfterSwitchMs);
    if (Running && !Paused) {
        wait = std::min(wait, MsToNextSecond(now - PhaseStart));
        wait = std::min(wait, MsToNextSecond(now - ExerciseStart));
    }
    return wait;
}

// --- Buttons ---------------------------------------------------------------------

void TForm2::Button1Click(QObject*)
{
    EndPractice(practice::Ending::Stop);  // a Start while one runs stops that one
    PhaseStart = CurrentStamp();
    ExerciseStart = CurrentStamp();
    PhaseName = InhaleName();
    Running = true;
    Paused = false;
    BreathsTaken = 0;
    DoneSeconds = -1;
    ShowSummary();
    EnableRhythms(false);
    ShowExerciseState();
    if (CuesOn)
        platform::Cues().Open(PhaseStart);
    CueFor(PhaseName);
    BeginPractice();
}

void TForm2::Button2Click(QObject*)
{
    EndPractice(practice::Ending::Stop);
    Running = false;
    Paused = false;
    PhaseName.clear();
    EnableRhythms(true);
    ShowExerciseState();
    platform::Cues().Close();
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
    ShowExerciseState();
}

namespace {

// A preset rhythm; the limits are its seconds each minus one. The exhale
// takes the inhale's limit; no hold after the exhale.
void SetRhythm(const Rhythm& rhythm, std::int32_t chosen)
{
    BreathLimit = rhythm.inhale - 1;
    HoldLimit = rhythm.hold - 1;
    ExhaleLimit = -1;
    RestLimit = -1;
    ChosenRhythm = chosen;
}

}  // namespace

void TForm2::Button5Click(QObject*)
{
    SetRhythm(PresetRhythms[0], 0);
    RememberChosenRhythm();
}

void TForm2::Button6Click(QObject*)
{
    SetRhythm(PresetRhythms[1], 1);
    RememberChosenRhythm();
}

void TForm2::Button7Click(QObject*)
{
    SetRhythm(PresetRhythms[2], 2);
    RememberChosenRhythm();
}

void TForm2::Button8Click(QObject*)
{
    SetRhythm(PresetRhythms[3], 3);
    RememberChosenRhythm();
}

void TForm2::Button9Click(QObject*)
{
    SetRhythm(PresetRhythms[4], 4);
    RememberChosenRhythm();
}
