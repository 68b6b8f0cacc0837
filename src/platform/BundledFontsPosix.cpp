// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/BundledFonts.h"

namespace platform {

// fontconfig finds the packages' faces.
void RegisterBundledFonts() {}

// Qt sets text at the faces' own widths here already.
QFont AtFacesOwnWidths(const QFont& font) { return font; }

}  // namespace platform
