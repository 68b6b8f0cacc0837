// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The table window: one day's full table, readable, printable and kept as
// the user likes (UTF-8 text, CSV, PDF), with the stored day file's change
// rows or every minute.

#include "app/tables/TableToShow.h"

class QWidget;

namespace app {

// Opens the table window on `day` above the active window, or brings the
// open one to the front showing `day`. The window deletes itself when closed.
QWidget* ShowTableWindow(const TableToShow& day);

}  // namespace app
