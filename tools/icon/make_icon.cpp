// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the application icon: a sun rising over a breath wave on the window's
// maroon. Writes the scalable "<id>.svg" and "<id>-<size>.png" for the usual
// hicolor sizes into the output folder, all from the one geometry below.
// Usage: ombrava-icon <output folder> <icon id>
//
// Small sizes (24 px and less) leave out the rays and the horizon line and
// draw a larger sun and a thicker wave, so the picture stays legible at 16 px.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

// Design grid: 256 x 256 units.
constexpr double kGrid = 256;
constexpr double kFrameInset = 8, kFrameRadius = 44;
constexpr double kHorizonY = 148;
constexpr double kSunX = 128;
constexpr double kRayInner = 82, kRayOuter = 106, kRayWidth = 14;
constexpr double kHorizonLeft = 34, kHorizonRight = 222, kHorizonWidth = 10;
constexpr double kWaveLeft = 40, kWaveRight = 216, kWaveY = 198, kWaveAmplitude = 20;
constexpr int kWavePoints = 48;

const QColor kBackground(0x80, 0x00, 0x00);  // the window's maroon
const QColor kRim(0x5a, 0x00, 0x00);
const QColor kSun(0xff, 0xd2, 0x1e);
const QColor kWave(0x5c, 0xc8, 0xff);

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct Shape {
    bool detailed;     // rays and horizon line
    double inset;      // of the frame, whole pixels in grid units
    double horizonY;   // in grid units
    double sunRadius;  // in grid units
    double waveWidth;  // in grid units
    double rimWidth;   // in grid units, 0 for none
};

Shape ShapeFor(int size)
{
    const double unit = kGrid / size;  // grid units per pixel
    // The frame's edges on whole pixels keep them sharp.
    const double inset = std::round(kFrameInset / unit) * unit;
    if (size <= 24)
        return {false, inset, kHorizonY - 8, 76, 1.9 * unit, 0};
    return {true, inset, kHorizonY, 64, std::max(18.0, 1.6 * unit), std::max(4.0, 1.0 * unit)};
}

// One full sine period, as a polyline: one breath in and out.
std::vector<QPointF> WavePoints()
{
    std::vector<QPointF> points;
    for (int i = 0; i <= kWavePoints; ++i) {
        const double t = static_cast<double>(i) / kWavePoints;
        points.emplace_back(kWaveLeft + t * (kWaveRight - kWaveLeft),
                            kWaveY - kWaveAmplitude * std::sin(2 * std::numbers::pi * t));
    }
    return points;
}

struct Ray {
    QPointF from, to;
};

// Five rays fanning out above the horizon, 30 degrees apart.
std::vector<Ray> Rays()
{
    std::vector<Ray> rays;
    for (int deg = 30; deg <= 150; deg += 30) {
        const double a = deg * std::numbers::pi / 180;
        const QPointF dir(std::cos(a), -std::sin(a));
        rays.push_back({QPointF(kSunX, kHorizonY) + kRayInner * dir, QPointF(kSunX, kHorizonY) + kRayOuter * dir});
    }
    return rays;
}

QImage DrawPng(int size)
{
    const Shape shape = ShapeFor(size);
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kGrid, size / kGrid);

    const QRectF frame(shape.inset, shape.inset, kGrid - 2 * shape.inset, kGrid - 2 * shape.inset);
    p.setPen(shape.rimWidth > 0 ? QPen(kRim, shape.rimWidth) : QPen(Qt::NoPen));
    p.setBrush(kBackground);
    p.drawRoundedRect(frame, kFrameRadius, kFrameRadius);

    // The half sun above the horizon.
    QPainterPath sun;
    sun.moveTo(kSunX - shape.sunRadius, shape.horizonY);
    sun.arcTo(
        QRectF(kSunX - shape.sunRadius, shape.horizonY - shape.sunRadius, 2 * shape.sunRadius, 2 * shape.sunRadius),
        180, -180);
    sun.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kSun);
    p.drawPath(sun);

    if (shape.detailed) {
        p.setPen(QPen(kSun, kRayWidth, Qt::SolidLine, Qt::RoundCap));
        for (const Ray& r : Rays())
            p.drawLine(r.from, r.to);
        p.setPen(QPen(kSun, kHorizonWidth, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kHorizonLeft, kHorizonY), QPointF(kHorizonRight, kHorizonY));
    }

    const std::vector<QPointF> wave = WavePoints();
    p.setPen(QPen(kWave, shape.waveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(wave.data(), static_cast<int>(wave.size()));
    return img;
}

QString Num(double v) { return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); }

QString Colour(const QColor& c) { return c.name(QColor::HexRgb); }

QString Svg()
{
    const Shape shape = ShapeFor(static_cast<int>(kGrid));
    QStringList out;
    out << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
        << QStringLiteral("<!-- Drawn by tools/icon/make_icon.cpp; remake it there. -->")
        << QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">");
    const double side = kGrid - 2 * kFrameInset;
    out << QStringLiteral(
               "  <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" rx=\"%3\" fill=\"%4\" stroke=\"%5\" "
               "stroke-width=\"%6\"/>")
               .arg(Num(kFrameInset), Num(side), Num(kFrameRadius), Colour(kBackground), Colour(kRim),
                    Num(shape.rimWidth));
    const double r = shape.sunRadius;
    out << QStringLiteral("  <path d=\"M %1 %2 A %3 %3 0 0 1 %4 %2 Z\" fill=\"%5\"/>")
               .arg(Num(kSunX - r), Num(kHorizonY), Num(r), Num(kSunX + r), Colour(kSun));
    out << QStringLiteral("  <g stroke=\"%1\" stroke-linecap=\"round\" stroke-width=\"%2\">")
               .arg(Colour(kSun), Num(kRayWidth));
    for (const Ray& ray : Rays())
        out << QStringLiteral("    <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>")
                   .arg(Num(ray.from.x()), Num(ray.from.y()), Num(ray.to.x()), Num(ray.to.y()));
    out << QStringLiteral("    <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke-width=\"%4\"/>")
               .arg(Num(kHorizonLeft), Num(kHorizonY), Num(kHorizonRight), Num(kHorizonWidth));
    out << QStringLiteral("  </g>");
    QStringList points;
    for (const QPointF& pt : WavePoints())
        points << Num(pt.x()) + QLatin1Char(',') + Num(pt.y());
    out << QStringLiteral(
               "  <polyline points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" stroke-linecap=\"round\" "
               "stroke-linejoin=\"round\"/>")
               .arg(points.join(QLatin1Char(' ')), Colour(kWave), Num(shape.waveWidth));
    out << QStringLiteral("</svg>") << QString();
    return out.join(QLatin1Char('\n'));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: ombrava-icon <output folder> <icon id>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString id = QString::fromLocal8Bit(argv[2]);
    if (!dir.exists()) {
        std::fprintf(stderr, "ombrava-icon: no folder %s\n", argv[1]);
        return 1;
    }
    for (int size : kSizes) {
        const QString name = dir.filePath(QStringLiteral("%1-%2.png").arg(id).arg(size));
        if (!DrawPng(size).save(name, "PNG")) {
            std::fprintf(stderr, "ombrava-icon: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    QFile svg(dir.filePath(id + QStringLiteral(".svg")));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(Svg().toUtf8()) < 0) {
        std::fprintf(stderr, "ombrava-icon: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
