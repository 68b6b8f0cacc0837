// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The breathing page beyond its own controls: the user's own rhythm
// and its dialog, the session length and its summary, the cues and their
// volume, and the choices remembered across runs.
#include "app/window/Unit2.h"

#include <QColor>
#include <QLabel>
#include <QString>

#include <cmath>

#include "app/practice/PracticeCompanion.h"
#include "app/window/Rhythms.h"
#include "platform/CueOutput.h"
#include "platform/RhythmDialog.h"
#include "platform/Settings.h"
#include "state/Deklar.h"
#include "text/Clock.h"
#include "text/Cp1250.h"

namespace {

const QColor kRunningFrame(255, 255, 0);  // the page's yellow

const QString kSoundKey = QStringLiteral("dech/zvuk");
const QString kVolumeKey = QStringLiteral("dech/hlasitost");
const QString kLengthKey = QStringLiteral("dech/delka");
const QString kChosenKey = QStringLiteral("dech/rytmus");
const QString kInhaleKey = QStringLiteral("dech/vlastni_nadech");
const QString kHoldKey = QStringLiteral("dech/vlastni_zadrz");
const QString kExhaleKey = QStringLiteral("dech/vlastni_vydech");
const QString kRestKey = QStringLiteral("dech/vlastni_zadrz_po_vydechu");

constexpr int kOwnRhythm = 5;

// Leaves a control's handler unbound for a scope, so that showing a stored
// choice in the control does not run the handler that stores it.
class HandlerSuspended {
public:
    explicit HandlerSuspended(platform::NotifyEvent& handler) : handler_(handler), saved_(std::move(handler))
    {
        handler_ = nullptr;
    }
    ~HandlerSuspended() { handler_ = std::move(saved_); }
    HandlerSuspended(const HandlerSuspended&) = delete;
    HandlerSuspended& operator=(const HandlerSuspended&) = delete;

private:
    platform::NotifyEvent& handler_;
    platform::NotifyEvent saved_;
};

// "26 dechů", "3 dechy", "1 dech".
std::string Breaths(int n)
{
    const char* word = n == 1 ? "dech" : (n >= 2 && n <= 4 ? "dechy" : "dechů");
    return IntText(n) + " " + ToCp1250(word);
}

// "10 min 24 s", "10 min", "48 s".
std::string Duration(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    if (minutes == 0)
        return IntText(rest) + " s";
    return IntText(minutes) + " min" + (rest > 0 ? " " + IntText(rest) + " s" : std::string());
}

}  // namespace

void TForm2::EnableRhythms(bool enabled)
{
    for (platform::Button* b :
         {&Button5, &Button6, &Button7, &Button8, &Button9, &OwnRhythmButton, &OwnRhythmEditButton})
        b->SetEnabled(enabled);
}

// The chosen rhythm looks pressed at all times; while it runs its button is
// also framed (it stays disabled). Pauza looks held down while paused.
void TForm2::ShowExerciseState()
{
    platform::Button* rhythms[] = {&Button5, &Button6, &Button7, &Button8, &Button9, &OwnRhythmButton};
    for (int i = 0; i < 6; ++i) {
        rhythms[i]->SetPressedLook(i == ChosenRhythm);
        rhythms[i]->SetSelectedLook(Running && i == ChosenRhythm, kRunningFrame);
    }
    Button3.SetPressedLook(Paused);
}

void TForm2::ShowOwnRhythm()
{
    const Rhythm& r = OwnRhythm;
    OwnRhythmButton.SetCaption(RhythmCaption(r));
    const std::string hold = r.hold > 0 ? IntText(r.hold) + " s zádrž"_cp : "bez zádrže"_cp;
    const std::string rest = r.rest > 0 ? ", "_cp + IntText(r.rest) + " s zádrž po výdechu"_cp : std::string();
    OwnRhythmButton.SetHint("Vlastní cvik - "_cp + IntText(r.inhale) + " s nádech, "_cp + hold + " a "_cp +
                            IntText(r.exhale) + " s výdech"_cp + rest +
                            "; nastavení pravým tlačítkem myši nebo Shift+Enter"_cp);
}

void TForm2::EndSession()
{
    // The bell goes into the stream before Stop closes it; it plays to its end.
    if (CuesOn)
        platform::Cues().Play(platform::Cue::Bell, TickTime);
    EndPractice(practice::Ending::Length);
    Button2Click(nullptr);  // the page as Stop leaves it
    ShowSummary();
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

void TForm2::ShowSummary()
{
    if (DoneSeconds < 0) {
        SummaryLabel.SetCaption({});
        return;
    }
    SummaryLabel.SetCaption("Hotovo: "_cp + Duration(DoneSeconds) + ", " + Breaths(DoneBreaths));
}

void TForm2::OwnRhythmClick(QObject*)
{
    BreathLimit = OwnRhythm.inhale - 1;
    HoldLimit = OwnRhythm.hold - 1;  // -1: no hold
    ExhaleLimit = OwnRhythm.exhale - 1;
    RestLimit = OwnRhythm.rest - 1;  // -1: no hold after the exhale
    ChosenRhythm = kOwnRhythm;
    RememberChosenRhythm();
}

void TForm2::OwnRhythmEdit(QObject* sender)
{
    if (!OwnRhythmButton.Enabled())
        return;  // as the presets: not while an exercise runs
    Rhythm rhythm = OwnRhythm;
    if (!platform::AskRhythm(rhythm))
        return;
    OwnRhythm = rhythm.Clamped();
    platform::Settings& settings = platform::AppSettings();
    settings.SetInt(kInhaleKey, OwnRhythm.inhale);
    settings.SetInt(kHoldKey, OwnRhythm.hold);
    settings.SetInt(kExhaleKey, OwnRhythm.exhale);
    settings.SetInt(kRestKey, OwnRhythm.rest);
    ShowOwnRhythm();
    OwnRhythmClick(sender);  // what was just set is what runs next
}

void TForm2::RememberChosenRhythm()
{
    platform::AppSettings().SetInt(kChosenKey, ChosenRhythm);
    ShowExerciseState();
}

void TForm2::ChooseRhythm(int chosen)
{
    switch (chosen) {
    case 1: Button6Click(nullptr); break;
    case 2: Button7Click(nullptr); break;
    case 3: Button8Click(nullptr); break;
    case 4: Button9Click(nullptr); break;
    case kOwnRhythm: OwnRhythmClick(nullptr); break;
    default: Button5Click(nullptr); break;
    }
}

void TForm2::SoundCheckBoxClick(QObject*)
{
    CuesOn = SoundCheckBox.Checked();
    platform::AppSettings().SetBool(kSoundKey, CuesOn);
    // Sound switched on in the middle of an exercise sounds from the next phase.
    if (Running && CuesOn)
        platform::Cues().Open(CurrentStamp());
    else if (Running)
        platform::Cues().Close();
}

void TForm2::LengthSpinBoxChange(QObject*)
{
    SessionMinutes = LengthSpinBox.Value();
    platform::AppSettings().SetInt(kLengthKey, SessionMinutes);
}

void TForm2::VolumeSpinBoxChange(QObject*)
{
    CueVolume = VolumeSpinBox.Value();
    platform::Cues().SetVolume(CueVolume);
    platform::AppSettings().SetInt(kVolumeKey, CueVolume);
}

void TForm2::LoadSettings()
{
    const platform::Settings& settings = platform::AppSettings();
    const Rhythm d = kDefaultOwnRhythm;
    OwnRhythm = {settings.Int(kInhaleKey, d.inhale, Rhythm::kMinBreath, Rhythm::kMaxBreath),
                 settings.Int(kHoldKey, d.hold, Rhythm::kMinHold, Rhythm::kMaxHold),
                 settings.Int(kExhaleKey, d.exhale, Rhythm::kMinBreath, Rhythm::kMaxBreath),
                 settings.Int(kRestKey, d.rest, Rhythm::kMinHold, Rhythm::kMaxHold)};
    ShowOwnRhythm();
    CuesOn = settings.Bool(kSoundKey, true);
    {
        const HandlerSuspended quiet(SoundCheckBox.OnClick);
        SoundCheckBox.SetChecked(CuesOn);
    }
    CueVolume = settings.Int(kVolumeKey, 100, 0, 100);
    platform::Cues().SetVolume(CueVolume);
    {
        const HandlerSuspended quiet(VolumeSpinBox.OnChange);
        VolumeSpinBox.SetValue(CueVolume);
    }
    SessionMinutes = settings.Int(kLengthKey, 0, kMinSessionMinutes, kMaxSessionMinutes);
    {
        const HandlerSuspended quiet(LengthSpinBox.OnChange);
        LengthSpinBox.SetValue(SessionMinutes);
    }
    // Choosing writes the choice back only when it differs: a file that
    // holds none gets none.
    const int chosen = settings.Int(kChosenKey, 0, 0, kOwnRhythm);
    if (chosen != ChosenRhythm || chosen == kOwnRhythm)
        ChooseRhythm(chosen);
    ShowExerciseState();
    if (app::PracticeCompanion::RemindersWanted())
        Practice().StartReminders();
}
