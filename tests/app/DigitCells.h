// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Test digit bitmaps and a reader that tells which digit picture a cell shows.
//
// The pictures are made here rather than taken from data/: every digit gets its
// own colour and a marker pixel, so a cell's pixels identify its digit exactly,
// whatever the artwork looks like.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/window/Unit2.h"

namespace digitcells {

constexpr int kCellWidth = 25;
constexpr int kCellHeight = 35;
constexpr int kDigitWidth = 17;
constexpr int kDigitHeight = 27;

inline QImage SegmentPicture()
{
    QImage img(kCellWidth, kCellHeight, QImage::Format_RGB32);
    img.fill(QColor(20, 20, 60));
    for (int x = 0; x < kCellWidth; ++x) {
        img.setPixelColor(x, 0, QColor(200, 200, 0));
        img.setPixelColor(x, kCellHeight - 1, QColor(200, 200, 0));
    }
    return img;
}

inline QImage DigitPicture(int digit)
{
    QImage img(kDigitWidth, kDigitHeight, QImage::Format_RGB32);
    img.fill(QColor(40 + digit * 20, 230 - digit * 20, 90 + digit * 15));
    // A marker whose row depends on the digit, so pictures differ in shape too.
    for (int x = 0; x < kDigitWidth; ++x)
        img.setPixelColor(x, 2 + digit * 2, QColor(255, 255, 255));
    return img;
}

// What a cell shows when the working cell holds `digit` (-1: the empty cell).
inline QImage CellPicture(int digit)
{
    QImage img = SegmentPicture();
    if (digit >= 0) {
        QPainter p(&img);
        p.drawImage(4, 4, DigitPicture(digit));
    }
    return img;
}

// Writes segment.bmp and 0.bmp ... 9.bmp into the current directory.
inline bool WriteBitmapFiles()
{
    bool ok = SegmentPicture().save(QStringLiteral("segment.bmp"), "BMP");
    for (int d = 0; d < 10; ++d)
        ok = DigitPicture(d).save(QStringLiteral("%1.bmp").arg(d), "BMP") && ok;
    return ok;
}

// Creates and loads the twelve bitmaps as start-up does (from the current directory).
inline void LoadBitmaps(DigitImages& images)
{
    images.LoadSegments();
    images.LoadDigits();
}

// '0'..'9' for the digit a picture shows, '_' for the empty cell, '?' otherwise.
inline char DigitOf(const QImage& picture)
{
    if (picture.isNull())
        return '?';
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    for (int d = -1; d < 10; ++d)
        if (shown == CellPicture(d))
            return d < 0 ? '_' : static_cast<char>('0' + d);
    return '?';
}

// The digits shown by a row of cells, left to right.
inline std::string Shown(std::initializer_list<const platform::Image*> cells)
{
    std::string out;
    for (const platform::Image* cell : cells)
        out += DigitOf(cell->Picture());
    return out;
}

inline std::string Clock(const TForm2& f)
{
    return Shown({&f.Image13, &f.Image12, &f.Image11, &f.Image10, &f.Image9, &f.Image8});
}

inline std::string Total(const TForm2& f)
{
    return Shown({&f.Image7, &f.Image6, &f.Image5, &f.Image4, &f.Image3, &f.Image2});
}

inline std::string Stopwatch(const TForm2& f) { return Shown({&f.Image18, &f.Image1}); }

}  // namespace digitcells
