// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The breathing page's choices: the preset rhythms, the user's own rhythm
// and its dialog, the session length, the cues and their volume, the
// choices remembered across runs, and the looks and the summary they show
// (the exercise itself is the window's, app/window/Breathing.cpp).
#include "app/breathing/BreathingCompanion.h"

#include <QColor>

#include <utility>

#include "app/breathing/Rhythms.h"
#include "platform/CueOutput.h"
#include "platform/RhythmDialog.h"
#include "platform/Settings.h"
#include "state/Deklar.h"
#include "text/Clock.h"
#include "text/Conversions.h"
#include "text/Cp1250.h"

namespace app {

namespace {

namespace settings = platform::settings;

static_assert(PresetRhythms.size() == kPresetCount);
static_assert(settings::kBreathRhythm.max == kOwnRhythmChoice);

const QColor kRunningFrame(255, 255, 0);  // the page's yellow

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

// A preset rhythm; the limits are its seconds each minus one. The exhale
// takes the inhale's limit; no hold after the exhale.
void SetPreset(const Rhythm& rhythm, std::int32_t chosen)
{
    BreathLimit = rhythm.inhale - 1;
    HoldLimit = rhythm.hold - 1;
    ExhaleLimit = -1;
    RestLimit = -1;
    ChosenRhythm = chosen;
}

void SetOwn()
{
    BreathLimit = OwnRhythm.inhale - 1;
    HoldLimit = OwnRhythm.hold - 1;  // -1: no hold
    ExhaleLimit = OwnRhythm.exhale - 1;
    RestLimit = OwnRhythm.rest - 1;  // -1: no hold after the exhale
    ChosenRhythm = kOwnRhythmChoice;
}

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

std::string OwnRhythmHint(const Rhythm& r)
{
    const std::string hold = r.hold > 0 ? IntText(r.hold) + " s zádrž"_cp : "bez zádrže"_cp;
    const std::string rest = r.rest > 0 ? ", "_cp + IntText(r.rest) + " s zádrž po výdechu"_cp : std::string();
    return "Vlastní cvik - "_cp + IntText(r.inhale) + " s nádech, "_cp + hold + " a "_cp + IntText(r.exhale) +
           " s výdech"_cp + rest + "; nastavení pravým tlačítkem myši nebo Shift+Enter"_cp;
}

BreathingCompanion::BreathingCompanion(const BreathingControls& controls) : controls_(controls)
{
    controls_.length.SetRange(kMinSessionMinutes, kMaxSessionMinutes);
    controls_.length.SetSuffix(" min");
    controls_.length.SetMinimumText("bez konce");
    controls_.sound.SetChecked(true);
    ShowOwnRhythm();
    controls_.volume.SetRange(0, 100);
    controls_.volume.SetSuffix(" %");
    controls_.volume.SetValue(100);
}

void BreathingCompanion::ShowOwnRhythm()
{
    platform::Button& own = *controls_.rhythms[kOwnRhythmChoice];
    own.SetCaption(RhythmCaption(OwnRhythm));
    own.SetHint(OwnRhythmHint(OwnRhythm));
}

void BreathingCompanion::Choose(int chosen)
{
    if (chosen >= 0 && chosen < kPresetCount)
        SetPreset(PresetRhythms[static_cast<std::size_t>(chosen)], chosen);
    else if (chosen == kOwnRhythmChoice)
        SetOwn();
    else
        SetPreset(PresetRhythms[0], 0);
    Remember();
}

void BreathingCompanion::EditOwnRhythm()
{
    if (!controls_.rhythms[kOwnRhythmChoice]->Enabled())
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
    Choose(kOwnRhythmChoice);  // what was just set is what runs next
}

void BreathingCompanion::Remember()
{
    platform::AppSettings().Set(settings::kBreathRhythm, ChosenRhythm);
    ShowState();
}

void BreathingCompanion::SoundChanged()
{
    CuesOn = controls_.sound.Checked();
    platform::AppSettings().Set(settings::kBreathSound, CuesOn);
    // Sound switched on in the middle of an exercise sounds from the next phase.
    if (Running && CuesOn)
        platform::Cues().Open(CurrentStamp());
    else if (Running)
        platform::Cues().Close();
}

void BreathingCompanion::LengthChanged()
{
    SessionMinutes = controls_.length.Value();
    platform::AppSettings().Set(settings::kBreathMinutes, SessionMinutes);
}

void BreathingCompanion::VolumeChanged()
{
    CueVolume = controls_.volume.Value();
    platform::Cues().SetVolume(CueVolume);
    platform::AppSettings().Set(settings::kBreathVolume, CueVolume);
}

void BreathingCompanion::LoadSettings()
{
    const platform::Settings& stored = platform::AppSettings();
    OwnRhythm = {stored.Get(settings::kBreathOwnInhale), stored.Get(settings::kBreathOwnHold),
                 stored.Get(settings::kBreathOwnExhale), stored.Get(settings::kBreathOwnRest)};
    ShowOwnRhythm();
    CuesOn = stored.Get(settings::kBreathSound);
    {
        const HandlerSuspended quiet(controls_.sound.OnClick);
        controls_.sound.SetChecked(CuesOn);
    }
    CueVolume = stored.Get(settings::kBreathVolume);
    platform::Cues().SetVolume(CueVolume);
    {
        const HandlerSuspended quiet(controls_.volume.OnChange);
        controls_.volume.SetValue(CueVolume);
    }
    SessionMinutes = stored.Get(settings::kBreathMinutes);
    {
        const HandlerSuspended quiet(controls_.length.OnChange);
        controls_.length.SetValue(SessionMinutes);
    }
    // Choosing writes the choice back only when it differs: a file that
    // holds none gets none.
    const int chosen = stored.Get(settings::kBreathRhythm);
    if (chosen != ChosenRhythm || chosen == kOwnRhythmChoice)
        Choose(chosen);
    ShowState();
}

void BreathingCompanion::EnableChoices(bool enabled)
{
    for (platform::Button* b : controls_.rhythms)
        b->SetEnabled(enabled);
    controls_.ownEdit.SetEnabled(enabled);
}

void BreathingCompanion::ShowState()
{
    for (int i = 0; i <= kOwnRhythmChoice; ++i) {
        platform::Button& b = *controls_.rhythms[static_cast<std::size_t>(i)];
        b.SetPressedLook(i == ChosenRhythm);
        b.SetSelectedLook(Running && i == ChosenRhythm, kRunningFrame);
    }
    controls_.pause.SetPressedLook(Paused);
}

void BreathingCompanion::ShowSummary()
{
    if (DoneSeconds < 0) {
        controls_.summary.SetCaption({});
        return;
    }
    controls_.summary.SetCaption("Hotovo: "_cp + Duration(DoneSeconds) + ", " + Breaths(DoneBreaths));
}

}  // namespace app
