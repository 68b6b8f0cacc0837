// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// `ombrava --place`: the "Místo" dialog alone, without the main window.

// True when the command line asks for the dialog alone.
bool IsPlaceCommand(int argc, char** argv);

// Shows the dialog until it is closed; the exit status (0: a place was installed, 1: closed without).
int RunPlaceCommand();
