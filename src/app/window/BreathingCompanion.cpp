// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The breathing page's choices: the preset rhythms, the user's own rhythm
// and its dialog, the session length, the cues and their volume, and the
// choices remembered across runs (the exercise itself is Breathing.cpp's).
#include "app/window/Unit2.h"

#include <QLabel>
#include <QString>

#include "app/practice/PracticeCompanion.h"
#include "app/window/Rhythms.h"
#include "platform/CueOutput.h"
#include "platform/RhythmDialog.h"
#include "platform/Settings.h"
#include "state/Deklar.h"
#include "text/Clock.h"
#include "text/Cp1250.h"

namespace {

namespace settings = platform::settings;

// The chosen rhythm: 0-4 the presets (Button5 ... Button9), the own one last.
constexpr int kOwnRhythm = static_cast<int>(PresetRhythms.size());
static_assert(settings::kBreathRhythm.max == kOwnRhythm);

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

}  // namespace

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
    platform::Settings& stored = platform::AppSettings();
    stored.Set(settings::kBreathOwnInhale, OwnRhythm.inhale);
    stored.Set(settings::kBreathOwnHold, OwnRhythm.hold);
    stored.Set(settings::kBreathOwnExhale, OwnRhythm.exhale);
    stored.Set(settings::kBreathOwnRest, OwnRhythm.rest);
    ShowOwnRhythm();
    OwnRhythmClick(sender);  // what was just set is what runs next
}

void TForm2::RememberChosenRhythm()
{
    platform::AppSettings().Set(settings::kBreathRhythm, ChosenRhythm);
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
    platform::AppSettings().Set(settings::kBreathSound, CuesOn);
    // Sound switched on in the middle of an exercise sounds from the next phase.
    if (Running && CuesOn)
        platform::Cues().Open(CurrentStamp());
    else if (Running)
        platform::Cues().Close();
}

void TForm2::LengthSpinBoxChange(QObject*)
{
    SessionMinutes = LengthSpinBox.Value();
    platform::AppSettings().Set(settings::kBreathMinutes, SessionMinutes);
}

void TForm2::VolumeSpinBoxChange(QObject*)
{
    CueVolume = VolumeSpinBox.Value();
    platform::Cues().SetVolume(CueVolume);
    platform::AppSettings().Set(settings::kBreathVolume, CueVolume);
}

void TForm2::LoadSettings()
{
    const platform::Settings& stored = platform::AppSettings();
    OwnRhythm = {stored.Get(settings::kBreathOwnInhale), stored.Get(settings::kBreathOwnHold),
                 stored.Get(settings::kBreathOwnExhale), stored.Get(settings::kBreathOwnRest)};
    ShowOwnRhythm();
    CuesOn = stored.Get(settings::kBreathSound);
    {
        const HandlerSuspended quiet(SoundCheckBox.OnClick);
        SoundCheckBox.SetChecked(CuesOn);
    }
    CueVolume = stored.Get(settings::kBreathVolume);
    platform::Cues().SetVolume(CueVolume);
    {
        const HandlerSuspended quiet(VolumeSpinBox.OnChange);
        VolumeSpinBox.SetValue(CueVolume);
    }
    SessionMinutes = stored.Get(settings::kBreathMinutes);
    {
        const HandlerSuspended quiet(LengthSpinBox.OnChange);
        LengthSpinBox.SetValue(SessionMinutes);
    }
    // Choosing writes the choice back only when it differs: a file that
    // holds none gets none.
    const int chosen = stored.Get(settings::kBreathRhythm);
    if (chosen != ChosenRhythm || chosen == kOwnRhythm)
        ChooseRhythm(chosen);
    ShowExerciseState();
    if (app::PracticeCompanion::RemindersWanted())
        Practice().StartReminders();
}
