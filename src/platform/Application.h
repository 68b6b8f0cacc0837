#pragma once

// The application object: the idle handler with its done flag, the message
// boxes, the editor launcher.

#include <functional>
#include <string>

namespace platform {

// Installs the idle handler, called when the event queue is empty. A done flag
// left false asks to be called again: the platform does so at a steady pace
// of about 100 calls a second, not in a busy loop. Ticks go on inside the
// application's own message boxes and stop while the error box is open.
using IdleHandler = std::function<void(bool& done)>;
void SetIdleHandler(IdleHandler handler);
bool HasIdleHandler();
// Runs the idle handler once, as the platform's timer does (tests use it).
void RunIdleOnce();
// True when the last idle call set the done flag.
bool IdleDone();

// Installs the real modal message and error boxes as the dialog seam.
void InstallQtDialogs();
// Fonts that stand in for "MS Serif" and "Fixedsys".
void RegisterFontSubstitutes();

// Opens a text file in the system's editor ("wordpad.exe <file>" on Windows,
// the desktop's handler for text files elsewhere). Tests replace the launcher.
void OpenInEditor(const std::string& fileName);
void SetEditorLauncher(std::function<void(const std::string& fileName)> launcher);

}  // namespace platform
