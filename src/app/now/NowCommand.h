// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// `ombrava --now`: what is in force now (or at --at), answered on the command
// line without a window.

#include <QStringList>

#include <string>

class QTextStream;

namespace platform {
struct StartFolders;
}

namespace app {

// True when the arguments ask for the command-line answer (--now, or one of
// its options --at, --json, --next).
bool AsksForNow(int argc, char* argv[]);
// Answers on a QCoreApplication of its own, to stdout and stderr, after the
// working folder is prepared as a start of the window prepares it
// (`sourceData`: the sample data of a program run from its build folder).
// The exit code: 0 answered, 1 no almanac or the day missing from it, 2 a bad
// argument.
int RunNowCommand(int argc, char* argv[], const std::string& sourceData);
// The same with the program's arguments (argv[0] first) within a running
// application, writing to `out` and `err`; `firstRun`, when given, are the
// folders to prepare once the arguments are read.
int NowCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
               const platform::StartFolders* firstRun = nullptr);

}  // namespace app
