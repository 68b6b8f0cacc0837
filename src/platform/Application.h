// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application object: the idle handler with its done flag, the message
// boxes, WordPad on Windows.

#include <functional>
#include <memory>
#include <string>

#include "text/Dialogs.h"
#include "text/Seam.h"
#include "text/Services.h"

namespace platform {

// Installs the idle handler, called when the event queue is empty. A done flag
// left false asks to be called again. When it comes back depends on `wait`:
// the milliseconds during which nothing the handler shows can change, asked
// after every call, so the next call comes when something can; without it,
// at the steady pace of the idle pacing (about 100 calls a second).
// Either way not a busy loop. A user action (any control's handler run
// through RunGuarded) is preceded by a call and brings the next call at once.
// A pace of 0 (ScopedIdlePacing): no call by itself (tests tick by hand). Ticks
// go on inside the application's own message boxes and stop while the error
// box is open.
using IdleHandler = std::function<void(bool& done)>;
using IdleWait = std::function<int()>;
void SetIdleHandler(IdleHandler handler, IdleWait wait = {});
// Asks for the next idle call as soon as the event queue is empty.
void WakeIdle();
// Calls the idle handler now, unless it is done or the error box is open
// (before a user action, as a busy idle loop would have done a moment ago).
void CatchUpIdle();
// Milliseconds until the platform's next idle call, -1 when none is due
// (no handler, done, or inside the error box).
int IdleDueIn();
bool HasIdleHandler();
// Runs the idle handler once, as the platform's timer does (tests use it).
void RunIdleOnce();
// True when the last idle call set the done flag.
bool IdleDone();

// How the platform calls the idle handler while its done flag is false.
struct IdlePacing {
    // Milliseconds between two calls; 0 or less: never by itself, only when
    // someone calls the idle handler (tests tick by hand).
    int intervalMs = 10;
};

// The slot of the pacing in use: 10 ms from the start.
seam::Slot<IdlePacing>& IdlePacingSlot();

// Puts a pacing in use for the lifetime of the guard, then the one before.
// The pace is read when an idle handler is installed, so a test that ticks
// by hand makes the guard before the window. Guards nest.
class ScopedIdlePacing : public seam::Holding<IdlePacing> {
public:
    explicit ScopedIdlePacing(IdlePacing pacing) : Holding(IdlePacingSlot(), pacing) {}
};

// The real message and error boxes: modal, over the active window.
// main's SystemSeams makes them and installs them in the services.
class MessageBoxes : public DialogSeam {
public:
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
};
// Fonts that stand in for "MS Serif" and "Fixedsys" (on Windows after the
// program's own faces are registered, platform/BundledFonts.h).
void RegisterFontSubstitutes();

}  // namespace platform
