// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a picture's pixels as the window icon is built into the program:
// premultiplied ARGB, one 32-bit word a pixel in the machine's byte order,
// row after row, nothing else. The program makes its icon from these words
// as they stand, without decoding a PNG at every start.
// Usage: ombrava-rawicon <picture.png> <output file>

#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: ombrava-rawicon <picture.png> <output file>\n");
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        std::fprintf(stderr, "ombrava-rawicon: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "ombrava-rawicon: cannot write %s\n", argv[2]);
        return 1;
    }
    const auto rowBytes = static_cast<qsizetype>(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y) {
        if (out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes) != rowBytes) {
            std::fprintf(stderr, "ombrava-rawicon: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return out.flush() ? 0 : 1;
}
