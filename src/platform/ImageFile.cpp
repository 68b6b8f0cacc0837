// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ImageFile.h"

#include <QImageReader>

namespace platform {

QImage ReadImageAs(const QString& path, const char* format)
{
    // With detection on, Qt asks every image plugin whether it reads the
    // format too, which loads them all (and their libraries).
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace platform
