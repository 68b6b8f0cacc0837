// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the window's one-line messages on stderr end up. Elsewhere than on
// Windows stderr stays as it is (MessageLogPosix.cpp). A Windows program
// without a console has no stderr: there it goes into a small UTF-8 log,
// %LOCALAPPDATA%\Ombrava\ombrava.log (begun anew once it passes 256 kB), and
// to the debugger's channel (OutputDebugString), MessageLogWindows.cpp.

namespace platform {

// For the window's run only (the command-line answers keep their stderr).
void SendMessagesToLog();

}  // namespace platform
