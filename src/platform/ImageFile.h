// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace platform {

// Reads the picture in `path` as `format` ("BMP", "PNG": formats Qt reads
// itself) and nothing else: no image plugin is loaded to guess another
// format. A null image when it cannot be read.
QImage ReadImageAs(const QString& path, const char* format);

// A square picture `size` pixels wide from premultiplied ARGB words as the
// build writes them (tools/icon/raw_icon.cpp), row after row; it refers to
// `pixels`, which must outlive it. A null image when the bytes do not fit.
QImage RawArgbImage(QByteArrayView pixels, int size);

}  // namespace platform
