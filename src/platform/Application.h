#pragma once

// The application object: the idle handler with its done flag, the message
// boxes, the editor launcher.

#include <functional>
#include <string>

#include "text/Services.h"

namespace platform {

// Installs the idle handler, called when the event queue is empty. A done flag
// left false asks to be called again: the platform does so at a steady pace
// of about 100 calls a second (the services' idle pacing), not in a busy loop. Ticks go on inside the
// application's own message boxes and stop while the error box is open.
using IdleHandler = std::function<void(bool& done)>;
void SetIdleHandler(IdleHandler handler);
bool HasIdleHandler();
// Runs the idle handler once, as the platform's timer does (tests use it).
void RunIdleOnce();
// True when the last idle call set the done flag.
bool IdleDone();

// The services of the running application: the real modal message and error
// boxes, the system clock, drive C from the environment, the system's editor
// and the 10 ms idle pace. main installs them.
Services ApplicationServices();
// Fonts that stand in for "MS Serif" and "Fixedsys".
void RegisterFontSubstitutes();

// Opens a text file in the system's editor ("wordpad.exe <file>" on Windows,
// the desktop's handler for text files elsewhere, or the program's own
// read-only viewer when that handler fails or there is none), or through the
// launcher of the services when one is installed (tests: ScopedServices).
void OpenInEditor(const std::string& fileName);

}  // namespace platform
