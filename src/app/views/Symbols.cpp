// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/views/Symbols.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

#include "text/Cp1250.h"

namespace app {

namespace {

// Draws the figure at whatever size and scale the icon is asked for, so the
// tray's picture stays sharp on HiDPI screens.
class TattvaIconEngine : public QIconEngine {
public:
    explicit TattvaIconEngine(Tattva tattva) : tattva_(tattva) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        // The mode and state are ignored, so a disabled or selected icon looks like the normal
        // one.
        DrawTattvaSymbol(*painter, rect, tattva_);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        // A new pixmap has undefined contents; without this the area around the figure would not
        // be transparent.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }
    QIconEngine* clone() const override { return new TattvaIconEngine(tattva_); }

private:
    Tattva tattva_;
};

QPainterPath Crescent(const QRectF& box)
{
    QPainterPath outer;
    outer.addEllipse(box);
    QPainterPath inner;
    // The cut-out is the same ellipse moved right by 32 % and up by 12 %. For a box of 100 by 100
    // that is 32 and 12 pixels, which leaves a sickle on the left and below, open to the upper
    // right.
    inner.addEllipse(box.translated(box.width() * 0.32, -box.height() * 0.12));
    return outer.subtracted(inner);
}

QPainterPath Triangle(const QRectF& box)
{
    QPainterPath path;
    // The y axis points down, so top() is the apex.
    path.moveTo(box.center().x(), box.top());
    path.lineTo(box.right(), box.bottom());
    path.lineTo(box.left(), box.bottom());
    path.closeSubpath();
    return path;
}

}  // namespace

QColor TattvaColor(Tattva tattva)
{
    switch (tattva) {
    case Tattva::Prithivi: return {242, 196, 0};
    case Tattva::Apas: return {176, 182, 192};
    case Tattva::Tejas: return {214, 32, 32};
    case Tattva::Wayu: return {40, 96, 216};
    case Tattva::Akasa: return {59, 31, 110};
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new tattva lacks a colour.
    return Qt::black;
}

void DrawTattvaSymbol(QPainter& painter, const QRectF& box, Tattva tattva)
{
    // The shorter side decides, so the figure is never stretched, and 14 % is left free for the
    // outline. A box of 100 by 60 gives a side of 51.6 and a pen of 2.15; below a side of 24 the
    // pen stays at 1.
    const qreal side = std::min(box.width(), box.height()) * 0.86;
    QRectF figure(0, 0, side, side);
    figure.moveCenter(box.center());
    // The hint, brush and pen set below are undone by restore(), so the caller's painter comes
    // back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = TattvaColor(tattva);
    painter.setBrush(fill);
    painter.setPen(QPen(fill.darker(160), std::max<qreal>(1.0, side / 24)));
    switch (tattva) {
    case Tattva::Prithivi:
        painter.drawRect(figure.adjusted(side * 0.06, side * 0.06, -side * 0.06, -side * 0.06));
        break;
    case Tattva::Apas: painter.drawPath(Crescent(figure)); break;
    case Tattva::Tejas: painter.drawPath(Triangle(figure)); break;
    case Tattva::Wayu: painter.drawEllipse(figure); break;
    case Tattva::Akasa: painter.drawEllipse(figure.adjusted(side * 0.17, 0, -side * 0.17, 0)); break;
    }
    painter.restore();
}

// The icon takes ownership of the engine and deletes it.
QIcon TattvaIcon(Tattva tattva) { return QIcon(new TattvaIconEngine(tattva)); }

QString PlanetSymbol(Planet planet)
{
    // Indexed by the value of Planet, so the signs must stand in the order of its enumerators:
    // Sun, Venus, Mercury, Moon, Saturn, Jupiter, Mars.
    static constexpr std::array<char16_t, PlanetKinds> signs = {u'\u2609', u'\u2640', u'\u263F', u'\u263D',
                                                                u'\u2644', u'\u2643', u'\u2642'};
    return QString(QChar(signs[static_cast<std::size_t>(planet)]));
}

QString SymbolFontFamily() { return QStringLiteral("DejaVu Sans"); }

// fromStdString reads UTF-8, so the name has to pass through ToUtf8 first.
QString TattvaText(Tattva tattva) { return QString::fromStdString(ToUtf8(TattvaName(tattva))); }

QString PlanetText(Planet planet) { return QString::fromStdString(ToUtf8(PlanetName(planet))); }

QString DayCaptionText(const std::string& caption)
{
    // Only an underscore right after a colon becomes a space; any other stays.
    return QString::fromStdString(ToUtf8(caption)).replace(QStringLiteral(":_"), QStringLiteral(": "));
}

}  // namespace app
