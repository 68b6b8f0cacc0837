// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// `ombrava --now`: what is in force now (or at --at), answered on the command
// line without a window.

#include <QStringList>

#include <optional>

class QTextStream;

namespace app {

// True when the arguments ask for the command-line answer (--now, or one of
// its options --at, --json, --next).
bool AsksForNow(int argc, char* argv[]);
// Answers on a QCoreApplication of its own, to stdout and stderr; the exit
// code: 0 answered, 1 no almanac or the day missing from it, 2 a bad argument.
int RunNowCommand(int argc, char* argv[]);
// The same with the program's arguments (argv[0] first) within a running
// application, writing to `out` and `err`.
int NowCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace app
