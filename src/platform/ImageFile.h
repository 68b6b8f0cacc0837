// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Reads the picture in `path` as `format` ("BMP", "PNG": formats Qt reads
// itself) and nothing else: no image plugin is loaded to guess another
// format. A null image when it cannot be read.
QImage ReadImageAs(const QString& path, const char* format);

}  // namespace platform
