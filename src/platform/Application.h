// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application object: the idle handler with its done flag, the message
// boxes, WordPad on Windows.

#include <functional>
#include <string>

#include "text/Services.h"

namespace platform {

// Installs the idle handler, called when the event queue is empty. A done flag
// left false asks to be called again. When it comes back depends on `wait`:
// the milliseconds during which nothing the handler shows can change, asked
// after every call, so the next call comes when something can; without it,
// at the steady pace of the services' idle pacing (about 100 calls a second).
// Either way not a busy loop. A user action (any control's handler run
// through RunGuarded) is preceded by a call and brings the next call at once.
// A pace of 0 in the services: no call by itself (tests tick by hand). Ticks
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

// The services of the running application: the real modal message and error
// boxes, the system clock, drive C from the environment, the system's editor,
// the 10 ms idle pace and the user's settings file. main installs them (and
// the cues, platform/CuePlayer.h).
Services ApplicationServices();
// Fonts that stand in for "MS Serif" and "Fixedsys".
void RegisterFontSubstitutes();

#ifdef _WIN32
// Starts "wordpad.exe <fileName>", shown normally; the result is not examined.
void LaunchWordpad(const std::string& fileName);
#endif

}  // namespace platform
