// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ImageFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "text/FileSystem.h"

namespace platform {

QImage ReadImageAs(const QString& path, const char* format)
{
    // With detection on, Qt asks every image plugin whether it reads the
    // format too, which loads them all (and their libraries).
    // Read as a regular file first: a FIFO or a device in its place is
    // refused without waiting.
    std::string stored;
    if (ReadRegularFile(QFile::encodeName(path).toStdString(), stored) != 0)
        return {};
    QByteArray bytes = QByteArray::fromStdString(stored);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage RawArgbImage(QByteArrayView pixels, int size)
{
    const qsizetype rowBytes = static_cast<qsizetype>(size) * 4;
    if (size <= 0 || pixels.size() != rowBytes * size)
        return {};
    return {reinterpret_cast<const uchar*>(pixels.data()), size, size, rowBytes, QImage::Format_ARGB32_Premultiplied};
}

}  // namespace platform
