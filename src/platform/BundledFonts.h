// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The faces the window, the tables and the PDFs use. On Linux the system's
// (fonts-liberation2, fonts-dejavu-core, fonts-pc; BundledFontsPosix.cpp).
// Windows has none of them: the setup installs copies in
// <program folder>/../share/ombrava/fonts, and the program registers them
// with Qt at start (BundledFontsWindows.cpp), so that a PDF embeds them.

namespace platform {

void RegisterBundledFonts();

}  // namespace platform
