// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Handing a file to the desktop's own program for its kind: xdg-open
// (DesktopOpenPosix.cpp), the shell's "open" on Windows (DesktopOpenWindows.cpp).

#include <QString>

#include <functional>

namespace platform {

// Opens the file at the absolute `path` with the desktop's handler and calls
// `done` on this thread once it is known whether the handler took the file.
//
// With xdg-open (found on PATH, or `opener` when given) the handler runs in a
// session of its own, which outlives this program; a small watcher process
// waits for it and reports its exit status through a pipe, so `done(false)`
// comes when xdg-open finds no program for the file or the program fails,
// which QDesktopServices cannot tell. `done(true)` may come only when the
// handler ends (xdg-open waits for some editors), or never when this program
// ends first. Without xdg-open QDesktopServices::openUrl decides at once.
// On Windows ShellExecuteW "open" hands the file to the user's program for
// its kind (for .txt their editor) and `done` comes at once.
void OpenWithDesktop(const QString& path, std::function<void(bool opened)> done, const QString& opener = {});

// Where WordPad is installed (Windows, found by the shell through its App
// Paths entry), starts "wordpad.exe <fileName>" in the current folder and
// returns true; false when there is none or it did not start, and always
// elsewhere.
bool OpenWithWordpad(const QString& fileName);

}  // namespace platform
