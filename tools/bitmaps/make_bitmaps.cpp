// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the digit pictures of the breathing page: "segment.bmp" (the empty
// 25 x 35 cell) and "0.bmp" ... "9.bmp" (17 x 27 seven-segment digits, drawn
// into the cell at (4, 4)). Usage: ombrava-bitmaps <output folder>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <array>
#include <cstdio>

namespace {

constexpr int kCellW = 25, kCellH = 35;
constexpr int kDigitW = 17, kDigitH = 27;

const QColor kBackground(0, 0, 0);
const QColor kFrame(0, 0, 128);
const QColor kLit(255, 255, 0);
const QColor kUnlit(40, 40, 90);

// Segments a..g: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr std::array<unsigned, 10> kSegments = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110, 0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};

QPolygon Horizontal(int x, int y, int len)
{
    return QPolygon(
        {{x + 1, y + 1}, {x + 2, y}, {x + len - 3, y}, {x + len - 2, y + 1}, {x + len - 3, y + 2}, {x + 2, y + 2}});
}

QPolygon Vertical(int x, int y, int len)
{
    return QPolygon(
        {{x + 1, y + 1}, {x + 2, y + 2}, {x + 2, y + len - 3}, {x + 1, y + len - 2}, {x, y + len - 3}, {x, y + 2}});
}

QImage Digit(int d)
{
    QImage img(kDigitW, kDigitH, QImage::Format_RGB32);
    img.fill(kBackground);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    const int w = kDigitW - 1, h = kDigitH - 1, mid = h / 2;
    const std::array<QPolygon, 7> shapes = {
        Horizontal(1, 0, w - 1),        // a
        Vertical(w - 2, 1, mid),        // b
        Vertical(w - 2, mid, mid + 1),  // c
        Horizontal(1, h - 2, w - 1),    // d
        Vertical(0, mid, mid + 1),      // e
        Vertical(0, 1, mid),            // f
        Horizontal(1, mid - 1, w - 1),  // g
    };
    for (int s = 0; s < 7; ++s) {
        p.setBrush((kSegments[static_cast<std::size_t>(d)] >> s) & 1u ? kLit : kUnlit);
        p.drawPolygon(shapes[static_cast<std::size_t>(s)]);
    }
    return img;
}

QImage Segment()
{
    QImage img(kCellW, kCellH, QImage::Format_RGB32);
    img.fill(kBackground);
    QPainter p(&img);
    p.setPen(kFrame);
    p.drawRect(0, 0, kCellW - 1, kCellH - 1);
    return img;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ombrava-bitmaps <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = Segment().save(out.filePath(QStringLiteral("segment.bmp")), "BMP");
    for (int d = 0; d < 10; ++d)
        ok = Digit(d).save(out.filePath(QString::number(d) + QStringLiteral(".bmp")), "BMP") && ok;
    if (!ok) {
        std::fprintf(stderr, "ombrava-bitmaps: cannot write the bitmaps\n");
        return 1;
    }
    return 0;
}
