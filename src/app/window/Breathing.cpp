// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The "Dech" page: the breathing exercise with Start, Stop and Pauza, the
// idle tick that moves the clock and the exercise (the digit displays are
// drawn by DigitDisplay.cpp), the end of a session, and what the practice log
// hears of it. The choice of the rhythm, the cues, the remembered choices,
// the page's looks and the summary are the companion's
// (app/breathing/BreathingCompanion.h), which the handlers of its controls
// call and which never calls back.
#include "app/window/Unit2.h"

#include <algorithm>
#include <cmath>

#include "app/breathing/BreathingCompanion.h"
#include "app/practice/PracticeCompanion.h"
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
    breathing_->ShowSummary();
    breathing_->EnableChoices(false);
    breathing_->ShowState();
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
    breathing_->EnableChoices(true);
    breathing_->ShowState();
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
    breathing_->ShowState();
}

// --- The end of a session and the practice log -------------------------------

void TForm2::EndSession()
{
    // The bell goes into the stream before Stop closes it; it plays to its end.
    if (CuesOn)
        platform::Cues().Play(platform::Cue::Bell, TickTime);
    EndPractice(practice::Ending::Length);
    Button2Click(nullptr);  // the page as Stop leaves it
    breathing_->ShowSummary();
}

app::PracticeCompanion& TForm2::Practice()
{
    if (!practice_) {
        practice_ = std::make_unique<app::PracticeCompanion>(
            [this](const std::string& line) { PracticeLabel.SetCaption(line); });
        // A reminder's "Začít dech": the window shown on the Dech page, the chosen rhythm started.
        practice_->startExercise = [this] {
            showNormal();
            raise();
            activateWindow();
            TabSet1.SetTabIndex(0);
            if (!Running)
                Button1Click(nullptr);
        };
    }
    return *practice_;
}

void TForm2::BeginPractice()
{
    const int hold = HoldLimit + 1;  // a limit of -1: no hold
    const int exhale = (ExhaleLimit >= 0 ? ExhaleLimit : BreathLimit) + 1;
    Practice().Began(ExerciseStart, BreathLimit + 1, hold, exhale, RestLimit + 1, CuesOn);
}

// The length counts the time breathed: while paused, what the last tick
// showed; else up to now, from the start moved on by every resume.
void TForm2::EndPractice(practice::Ending how)
{
    if (!practice_ || !practice_->Running())
        return;
    const DateStamp now = CurrentStamp();
    const DateStamp breathed = Paused ? LastTotalElapsed : now - ExerciseStart;
    const int seconds =
        how == practice::Ending::Length ? DoneSeconds : static_cast<int>(std::llround(breathed * 86400000.0) / 1000);
    practice_->Ended(how, now, seconds, BreathsTaken);
}

// --- The choices: the companion's -------------------------------------------------

void TForm2::Button5Click(QObject*) { breathing_->Choose(0); }

void TForm2::Button6Click(QObject*) { breathing_->Choose(1); }

void TForm2::Button7Click(QObject*) { breathing_->Choose(2); }

void TForm2::Button8Click(QObject*) { breathing_->Choose(3); }

void TForm2::Button9Click(QObject*) { breathing_->Choose(4); }

void TForm2::OwnRhythmClick(QObject*) { breathing_->Choose(app::kOwnRhythmChoice); }

void TForm2::OwnRhythmEdit(QObject*) { breathing_->EditOwnRhythm(); }

void TForm2::SoundCheckBoxClick(QObject*) { breathing_->SoundChanged(); }

void TForm2::LengthSpinBoxChange(QObject*) { breathing_->LengthChanged(); }

void TForm2::VolumeSpinBoxChange(QObject*) { breathing_->VolumeChanged(); }

void TForm2::LoadSettings()
{
    breathing_->LoadSettings();
    if (app::PracticeCompanion::RemindersWanted())
        Practice().StartReminders();
}
