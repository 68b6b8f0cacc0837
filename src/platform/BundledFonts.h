// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

// The faces the window, the tables and the PDFs use. On Linux the system's
// (fonts-liberation2, fonts-dejavu-core, fonts-pc; BundledFontsPosix.cpp).
// Windows has none of them: the setup installs copies in
// <program folder>/../share/ombrava/fonts, and the program registers them
// with Qt at start (BundledFontsWindows.cpp), so that a PDF embeds them.

namespace platform {

void RegisterBundledFonts();

// FONT laid out at its face's own widths, as Qt lays text out on Linux
// (fontconfig's slight hinting: vertical only), for the window and its
// controls, whose small fields leave no room to spare. On Windows FONT asks
// for the vertical hinting, which the fonts of child widgets that ask for no
// other inherit: Windows' full hinting (GDI) rounds each glyph's advance to
// whole pixels, and "30.10." is then 30 pixels wide, where a summer-time
// field shows 28. On Linux FONT as it is.
QFont AtFacesOwnWidths(const QFont& font);

}  // namespace platform
