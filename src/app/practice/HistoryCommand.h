// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// `ombrava --history [--csv|--json]`: the practice log on the command line,
// without a window: a summary and the sessions, or the log's CSV or JSON.

#include <QStringList>

class QTextStream;

namespace app {

// True when the arguments ask for the practice log (--history, also with a
// value, which its reader then refuses).
bool AsksForHistory(int argc, char* argv[]);
// Answers on a QCoreApplication of its own, to stdout and stderr; the exit
// code: 0 written, 1 the database cannot be read, 2 a bad argument.
int RunHistoryCommand(int argc, char* argv[]);
// The same with the program's arguments (argv[0] first) within a running
// application, writing to `out` and `err`.
int HistoryCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace app
