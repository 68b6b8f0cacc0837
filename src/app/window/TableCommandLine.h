// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// `ombrava --tables`: the day files of a month or a year without a window,
// then one PDF of them or their UTF-8 copies.
//     ombrava --tables --year 2026 [--month 3] [--summer 28.3.-24.10.]
//             (--pdf FILE | --utf8 DIR)

#include <QStringList>

#include <functional>
#include <iosfwd>
#include <string>

namespace app {

// Exit codes of the command.
enum TablesExit { TablesDone = 0, TablesFailed = 1, TablesBadArgument = 2 };

// True when the command line asks for the tables (holds "--tables", or
// "--tables=…", which the command then refuses).
bool IsTablesCommand(int argc, char* argv[]);

// Runs the command with the application object that exists: once the
// arguments are read, `prepare` (when given) readies the working folder and
// returns a failure's text (Windows-1250), empty when it went well; then the
// day files are made in the current folder. A failure is one line on `err`.
// Returns a TablesExit.
int RunTablesCommand(const QStringList& arguments, std::ostream& err, const std::function<std::string()>& prepare = {});

// The whole program in this mode: an application object without a display,
// the output paths taken from the starting folder, the working folder
// prepared as a start of the window prepares it (`sourceData`: the sample
// data of a program run from its build folder), then RunTablesCommand.
int TablesMain(int argc, char* argv[], const std::string& sourceData);

}  // namespace app
