#pragma once

// The dialog in which the user sets a breathing rhythm of their own, behind a
// seam that tests replace.

class QWidget;

namespace platform {

// Seconds of inhale (1-99), hold (0-99, 0: no hold) and exhale (1-99).
struct RhythmSeconds {
    int inhale = 4;
    int hold = 7;
    int exhale = 8;
    friend bool operator==(const RhythmSeconds&, const RhythmSeconds&) = default;
};

// Asks through the services' rhythm asker, or shows the dialog modally, with
// `rhythm` filled in; true and the new values when the user confirms, false
// (and `rhythm` untouched) when they cancel.
bool AskRhythm(RhythmSeconds& rhythm);

// The real dialog, over `parent` (the active window when null).
bool ShowRhythmDialog(RhythmSeconds& rhythm, QWidget* parent = nullptr);

}  // namespace platform
