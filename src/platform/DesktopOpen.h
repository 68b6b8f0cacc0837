// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Handing a file to the desktop's own program for its kind (off Windows).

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
void OpenWithDesktop(const QString& path, std::function<void(bool opened)> done, const QString& opener = {});

}  // namespace platform
