// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the breathing page sends its sound cues: a seam of its own, silent
// until main's SystemSeams installs the real one (CuePlayer,
// platform/CuePlayer.h); replaced by tests through ScopedCueOutput.

#include "platform/CueMixer.h"
#include "text/Conversions.h"
#include "text/Seam.h"

namespace platform {

// The sound of one exercise: opened at Start, fed a cue at the start of each
// phase, closed at Stop or at the session's end.
class CueOutput {
public:
    virtual ~CueOutput() = default;
    // An exercise starts at the moment `at` (the clock's time).
    virtual void Open(DateStamp at) = 0;
    // Plays `cue` from the moment `at` of the exercise opened last.
    virtual void Play(Cue cue, DateStamp at) = 0;
    // The exercise is over: what is playing plays to its end, then the
    // output closes.
    virtual void Close() = 0;
    // 0-100 %.
    virtual void SetVolume(int percent) = 0;
};

// The slot of the output in use: one that drops everything (silent: no
// sound is a valid answer) until the real one is installed.
seam::Slot<CueOutput>& CueOutputSlot();
// The installed output.
inline CueOutput& Cues() { return *CueOutputSlot(); }

// Installs `output` (not owned) for the lifetime of the guard, then puts the
// previous one back. Guards nest; the inner one must end first.
class ScopedCueOutput : public seam::Scoped<CueOutput> {
public:
    explicit ScopedCueOutput(CueOutput& output) : Scoped(CueOutputSlot(), output) {}
};

}  // namespace platform
