// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/views/DayPicture.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "app/views/Symbols.h"

namespace app {

namespace {

// The rows stack from the top: a margin, one font height for the label of now, the band, the
// hours, then the scale. DayPictureHeight adds up the same parts, so a row added or resized here
// must be matched there and in PictureGeometry.
constexpr int Margin = 6;
constexpr int BandHeight = 28;
constexpr int HoursHeight = 22;
constexpr int ScaleHeight = 16;

}  // namespace

DayPicture::DayPicture(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Obraz dne"));
    // This text shows only where event() passes the tooltip on: outside the two rows, or while the
    // day has no tattvas. Over the rows HoverText replaces it.
    setToolTip(QStringLiteral("Tatvy a planetární hodiny od východu Slunce do příštího východu"));
}

void DayPicture::SetDay(const rows::TableDay& day)
{
    // The widget keeps its own copy, so the caller's day may go away afterwards. update() only
    // schedules the repaint.
    day_ = day;
    update();
}

// Only the width differs from the minimum; the height follows from the font, as extra height would
// stay empty below the scale.
QSize DayPicture::sizeHint() const { return {600, minimumSizeHint().height()}; }

QSize DayPicture::minimumSizeHint() const { return {240, DayPictureHeight(font())}; }

namespace {

// Where the parts of a picture lie at a size, with its times in a font of
// `fontHeight` pixels.
struct PictureGeometry {
    // `band` must stay declared before `hours`, which is built from it. The length is raised to at
    // least 1 because XOf divides by it.
    PictureGeometry(const QSize& size, int fontHeight, int length)
        : band(qreal(Margin), qreal(Margin + fontHeight), qreal(size.width() - 2 * Margin), qreal(BandHeight)),
          hours(band.left(), band.bottom(), band.width(), qreal(HoursHeight)),
          length(std::max(1, length))
    {}

    // At a width of 600 the band runs from 6 to 594, so minute 720 of 1440 lies at 6 + 588 * 720 /
    // 1440 = 300. The product is floating point, so neighbouring strips meet without rounding
    // gaps.
    qreal XOf(int minute) const { return band.left() + band.width() * minute / length; }

    QRectF band;
    QRectF hours;
    int length;
};

// Paints one picture: the tattva band, the hours beneath it, then the marks.
class PicturePainter {
public:
    // The day, colours and font are kept as references and must outlive this object, which
    // PaintDayPicture ensures by using it only within its own call.
    PicturePainter(QPainter& painter, const rows::TableDay& day, const QSize& size, const DayPictureColours& colours,
                   const QFont& font)
        : painter_(painter),
          day_(day),
          colours_(colours),
          font_(font),
          at_(size, QFontMetrics(font).height(), day.length)
    {}

    void Tattvas() const
    {
        for (std::size_t k = 0; k < day_.tattvas.size(); ++k) {
            // A span stores only its start: it ends where the next one starts, and the last at the
            // day's length. The spans must therefore be in order of time.
            const int end = k + 1 < day_.tattvas.size() ? day_.tattvas[k + 1].start : day_.length;
            const QRectF strip(QPointF(at_.XOf(day_.tattvas[k].start), at_.band.top()),
                               QPointF(at_.XOf(end), at_.band.bottom()));
            painter_.fillRect(strip, TattvaColor(day_.tattvas[k].tattva));
        }
        // The frame comes after the strips, which would otherwise paint over its inner edge.
        painter_.setPen(colours_.mid);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(at_.band);
    }

    void Hours() const
    {
        const QRectF row = at_.hours;
        QFont symbols(SymbolFontFamily());
        for (std::size_t k = 0; k < day_.hours.size(); ++k) {
            const rows::TableDay::HourSpan& hour = day_.hours[k];
            const int end = k + 1 < day_.hours.size() ? day_.hours[k + 1].start : day_.length;
            const QRectF cell(QPointF(at_.XOf(hour.start), row.top()), QPointF(at_.XOf(end), row.bottom()));
            QColor shade = hour.night ? colours_.mid : colours_.midlight;
            // Every second hour is a little darker, so that neighbours of the same kind, day or
            // night, can be told apart.
            if (k % 2 == 1)
                shade = shade.darker(112);
            painter_.fillRect(cell, shade);
            // Short night hours of summer get a smaller sign, as long as it stays legible.
            const int signSize = std::min(HoursHeight - 8, int(cell.width()) - 1);
            if (signSize >= 8) {
                symbols.setPixelSize(signSize);
                painter_.setFont(symbols);
                painter_.setPen(colours_.text);
                painter_.drawText(cell, Qt::AlignCenter, PlanetSymbol(hour.planet));
            }
        }
    }

    void Marks() const
    {
        const QRectF band = at_.band;
        const QRectF row = at_.hours;
        // Hours() leaves the symbol font set on the painter, so the text font has to be set again
        // before any time is drawn or measured.
        painter_.setFont(font_);
        const QColor text = colours_.windowText;
        const qreal sunsetX = at_.XOf(day_.sunset);
        painter_.setPen(QPen(QColor(230, 120, 20), 2));
        painter_.drawLine(QPointF(sunsetX, band.top() - 2), QPointF(sunsetX, row.bottom() + 2));
        painter_.setPen(text);
        const QRectF scale(band.left(), row.bottom() + 2, band.width(), ScaleHeight);
        painter_.drawText(scale, Qt::AlignLeft | Qt::AlignTop, day_.ClockText(0));
        painter_.drawText(scale, Qt::AlignRight | Qt::AlignTop, day_.ClockText(day_.length));
        const QString sunsetText = QStringLiteral("západ %1").arg(day_.ClockText(day_.sunset));
        const qreal sunsetWidth = painter_.fontMetrics().horizontalAdvance(sunsetText);
        painter_.drawText(QRectF(sunsetX - sunsetWidth / 2, scale.top(), sunsetWidth, ScaleHeight), Qt::AlignCenter,
                          sunsetText);
        // A day without a now, such as one that is not today, is finished here; what follows is
        // only the line at now and its label.
        if (!day_.now)
            return;
        const qreal nowX = at_.XOf(*day_.now);
        // The line is drawn twice: a wide one in the text colour, then a thin one in the highlight
        // colour on top, which leaves an edge that stands out from any tattva colour.
        painter_.setPen(QPen(text, 3));
        painter_.drawLine(QPointF(nowX, band.top() - 3), QPointF(nowX, row.bottom() + 1));
        painter_.setPen(QPen(colours_.highlight, 1));
        painter_.drawLine(QPointF(nowX, band.top() - 3), QPointF(nowX, row.bottom() + 1));
        const QString nowText = QStringLiteral("nyní %1").arg(day_.ClockText(*day_.now));
        const qreal nowWidth = painter_.fontMetrics().horizontalAdvance(nowText);
        // The label is centred on the line but held inside the band, so near sunrise at either end
        // it stops at the edge instead of being cut off.
        const qreal left = std::clamp(nowX - nowWidth / 2, band.left(), band.right() - nowWidth);
        painter_.setPen(text);
        painter_.drawText(QRectF(left, qreal(Margin) - 2, nowWidth, band.top() - Margin), Qt::AlignCenter, nowText);
    }

private:
    QPainter& painter_;
    const rows::TableDay& day_;
    const DayPictureColours& colours_;
    const QFont& font_;
    PictureGeometry at_;
};

}  // namespace

DayPictureColours ColoursOf(const QPalette& palette)
{
    // The values are matched to the fields of DayPictureColours by position, so both orders must
    // change together.
    return {palette.color(QPalette::Window), palette.color(QPalette::Mid),        palette.color(QPalette::Midlight),
            palette.color(QPalette::Text),   palette.color(QPalette::WindowText), palette.color(QPalette::Highlight)};
}

void PaintDayPicture(QPainter& painter, const rows::TableDay& day, const QSize& size, const DayPictureColours& colours,
                     const QFont& font)
{
    // The background is painted even for a day without tattvas, which leaves a blank picture
    // instead of old pixels.
    painter.fillRect(QRect(QPoint(0, 0), size), colours.window);
    if (day.tattvas.empty())
        return;
    const PicturePainter picture(painter, day, size, colours, font);
    // The order matters: the lines of Marks() cross both rows and would be covered if the strips
    // or cells were painted later.
    picture.Tattvas();
    picture.Hours();
    picture.Marks();
}

int DayPictureHeight(const QFont& font)
{
    return 2 * Margin + BandHeight + HoursHeight + ScaleHeight + QFontMetrics(font).height();
}

// The geometry is worked out anew from the current size and font, by the same rules as in
// painting, so hovering agrees with what is drawn after a resize or a font change.
QRectF DayPicture::Band() const { return PictureGeometry(size(), fontMetrics().height(), day_.length).band; }

QRectF DayPicture::Hours() const { return PictureGeometry(size(), fontMetrics().height(), day_.length).hours; }

int DayPicture::MinuteAt(int x) const
{
    // The inverse of XOf. With a width of 600 and 1440 minutes, x = 300 gives 294 / 588 * 1440 =
    // 720. Left of the band gives 0; its right edge would give 1440 and is held at 1439, the last
    // minute. A day of length 0 gives 0.
    const QRectF band = Band();
    const qreal share = (x - band.left()) / std::max<qreal>(1, band.width());
    return std::clamp(int(share * day_.length), 0, std::max(0, day_.length - 1));
}

QString DayPicture::HoverText(int minute) const
{
    // The time is always there; the tattva and the hour add a line each only if a span is found at
    // that minute.
    QStringList lines{day_.ClockText(minute)};
    if (const rows::TableDay::TattvaSpan* tattva = day_.TattvaAt(minute))
        lines << QStringLiteral("%1 od %2").arg(TattvaText(tattva->tattva), day_.ClockText(tattva->start));
    if (const rows::TableDay::HourSpan* hour = day_.HourAt(minute))
        lines << QStringLiteral("%1 %2, %3 od %4")
                     .arg(PlanetSymbol(hour->planet), PlanetText(hour->planet), rows::HourKindText(*hour),
                          day_.ClockText(hour->start));
    return lines.join(QLatin1Char('\n'));
}

void DayPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

void DayPicture::Paint(QPainter& painter) const
{
    PaintDayPicture(painter, day_, size(), ColoursOf(palette()), font());
}

bool DayPicture::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !day_.tattvas.empty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The two rows touch, so their union is exactly the area where a minute has something to
        // tell; the scale and the label of now are outside it.
        if (Band().united(Hours()).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), HoverText(MinuteAt(help->pos().x())), this);
            return true;
        }
    }
    return QWidget::event(event);
}

}  // namespace app
