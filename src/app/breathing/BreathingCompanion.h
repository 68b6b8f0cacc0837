// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The breathing page's choices: the preset rhythms and the user's own rhythm
// with its dialog, the session length, the cues and their volume, the
// choices remembered across runs, the looks of the chosen rhythm and of the
// pause, and the summary of a finished session. The exercise itself (Start,
// Stop, Pauza, the idle tick) is the window's; it reads the choices from the
// world (BreathLimit ... RestLimit, ChosenRhythm, SessionMinutes, CuesOn).

#include <array>
#include <string>

#include "platform/Controls.h"
#include "text/Rhythm.h"

namespace app {

// The rhythm buttons: the presets 0-4 (Button5 ... Button9), the own one last.
inline constexpr int kPresetCount = 5;
inline constexpr int kOwnRhythmChoice = kPresetCount;

// The page's controls the companion shows its choices in; the window owns
// them and binds their events to its handlers.
struct BreathingControls {
    std::array<platform::Button*, kPresetCount + 1> rhythms;  // the presets, then the own rhythm
    platform::Button& ownEdit;                                // "…": the own rhythm's dialog
    platform::Button& pause;                                  // "Pauza", held down while paused
    platform::CheckBox& sound;
    platform::SpinBox& length;
    platform::SpinBox& volume;
    platform::Label& summary;
};

class BreathingCompanion {
public:
    // Gives the controls what they hold at start: the session length without
    // end, the cues on at full volume, the own rhythm's caption and hint.
    explicit BreathingCompanion(const BreathingControls& controls);
    BreathingCompanion(const BreathingCompanion&) = delete;
    BreathingCompanion& operator=(const BreathingCompanion&) = delete;

    // Chooses the rhythm `chosen` (0-4 a preset, kOwnRhythmChoice the own
    // one; anything else the first preset) and remembers it.
    void Choose(int chosen);
    // Asks for the own rhythm in its dialog (not while an exercise runs):
    // remembers the answer and chooses it.
    void EditOwnRhythm();
    // The user changed "Zvuk", the session length or the volume: taken into
    // the world and remembered; the cues follow at once.
    void SoundChanged();
    void LengthChanged();
    void VolumeChanged();
    // Reads the remembered choices (cues, volume, own rhythm, session length,
    // the chosen rhythm) into the controls and the world, running no handler
    // of theirs, and shows the chosen rhythm.
    void LoadSettings();

    // The rhythm buttons and the own rhythm's "…" enabled or not.
    void EnableChoices(bool enabled);
    // The chosen rhythm looks pressed at all times and is framed while it
    // runs; "Pauza" looks held down while paused.
    void ShowState();
    // "Hotovo: 10 min 24 s, 26 dechů" after a finished session; nothing else.
    void ShowSummary();

private:
    void ShowOwnRhythm();
    void Remember();
    BreathingControls controls_;
};

// The own rhythm's hint: "Vlastní cvik - 4 s nádech, 7 s zádrž a 8 s výdech;
// nastavení pravým tlačítkem myši nebo Shift+Enter" (Windows-1250); its
// caption is RhythmCaption's.
std::string OwnRhythmHint(const Rhythm& rhythm);

}  // namespace app
