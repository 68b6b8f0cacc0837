// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's own read-only window on a text file, for when the desktop
// opens no editor.

#include <string>

class QWidget;

namespace platform {

// Opens a read-only window on the text file `fileName` (a Windows-1250 name
// as the program uses it): its lines decoded from Windows-1250, in the memo's
// fixed font, titled with the name, closed by Esc. The window stays above the
// active window without blocking it and deletes itself when closed. A file
// that cannot be read shows an empty window.
QWidget* ShowTextViewer(const std::string& fileName);

}  // namespace platform
