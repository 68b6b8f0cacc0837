// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/DayPicture.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "app/Symbols.h"

namespace app {

namespace {

// Draws one table day as a strip of coloured spans above a row of hour cells, marks the sunset and
// the present moment, and answers hovering with a short text. SetDay stores a copy of the day and
// schedules a repaint; paintEvent hands a painter to Paint, which lays down background, spans,
// hours and marks in that order, later layers over earlier ones. Band fixes the geometry and Hours
// hangs beneath it, while XOf and MinuteAt convert between minutes and pixels on that same band,
// so hovering agrees with the drawing. Moments stay minutes from the table's start until ClockText
// turns them into clock time.
constexpr int Margin = 6;
constexpr int BandHeight = 28;
constexpr int HoursHeight = 22;
constexpr int ScaleHeight = 16;
constexpr int MinutesPerDay = 1440;

// The last span that starts at or before `minute`.
template <typename Span>
const Span* SpanAt(const std::vector<Span>& spans, int minute)
{
    // Stays null when the list is empty or its first span starts after `minute`.
    const Span* found = nullptr;
    for (const Span& span : spans) {
        // Stopping here relies on ascending starts: with spans at 0, 24 and 48, minute 30 stops at
        // 48 and keeps the span from 24.
        if (span.start > minute)
            break;
        found = &span;
    }
    return found;
}

}  // namespace

QString TableDay::ClockText(int minute) const
{
    // Minutes past midnight wrap round below: a start at 300 (5:00) and minute 1300 give 1600,
    // which becomes 160, shown as 2:40.
    int clock = startClock + minute;
    if (clockChangeAt && minute >= *clockChangeAt)
        clock += clockShift;
    // The remainder of a negative number is negative in C++, hence the second step: -30, possible
    // after a shift of -60 just past midnight, becomes 1410, shown as 23:30.
    clock = ((clock % MinutesPerDay) + MinutesPerDay) % MinutesPerDay;
    return QStringLiteral("%1:%2").arg(clock / 60).arg(clock % 60, 2, 10, QLatin1Char('0'));
}

const TableDay::TattvaSpan* TableDay::TattvaAt(int minute) const { return SpanAt(tattvas, minute); }

const TableDay::HourSpan* TableDay::HourAt(int minute) const { return SpanAt(hours, minute); }

QString HourKindText(const TableDay::HourSpan& hour)
{
    return (hour.night ? QStringLiteral("noční hodina %1") : QStringLiteral("denní hodina %1")).arg(hour.number);
}

DayPicture::DayPicture(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Obraz dne"));
    setToolTip(QStringLiteral("Tatvy a planetární hodiny od východu Slunce do příštího východu"));
}

void DayPicture::SetDay(const TableDay& day)
{
    // The day is copied, so the caller may change or drop its own afterwards; update() only queues
    // the repaint, and several calls in a row merge into one.
    day_ = day;
    update();
}

QSize DayPicture::sizeHint() const { return {600, minimumSizeHint().height()}; }

QSize DayPicture::minimumSizeHint() const
{
    // The font height is the line of text above the band, where PaintMarks writes the present
    // time; Band leaves the same height free.
    return {240, 2 * Margin + BandHeight + HoursHeight + ScaleHeight + fontMetrics().height()};
}

QRectF DayPicture::Band() const
{
    return {qreal(Margin), qreal(Margin + fontMetrics().height()), qreal(width() - 2 * Margin), qreal(BandHeight)};
}

QRectF DayPicture::Hours() const
{
    const QRectF band = Band();
    return {band.left(), band.bottom(), band.width(), qreal(HoursHeight)};
}

qreal DayPicture::XOf(int minute) const
{
    const QRectF band = Band();
    // The band's width is floating point, so the product is not cut to whole pixels before the
    // division. In a widget 600 wide the band runs from 6 to 594, and minute 720 of 1440 lands at
    // 300. The floor of 1 keeps a zero length from dividing by zero.
    return band.left() + band.width() * minute / std::max(1, day_.length);
}

int DayPicture::MinuteAt(int x) const
{
    const QRectF band = Band();
    const qreal share = (x - band.left()) / std::max<qreal>(1, band.width());
    // Positions in the margins are pulled to the nearest end, so the result lies in 0 to length -
    // 1, or is 0 for a day without length.
    return std::clamp(int(share * day_.length), 0, std::max(0, day_.length - 1));
}

QString DayPicture::HoverText(int minute) const
{
    QStringList lines{day_.ClockText(minute)};
    // A moment before the first span, or an empty list, simply leaves its line out; the clock time
    // is there regardless.
    if (const TableDay::TattvaSpan* tattva = day_.TattvaAt(minute))
        lines << QStringLiteral("%1 od %2").arg(TattvaText(tattva->tattva), day_.ClockText(tattva->start));
    if (const TableDay::HourSpan* hour = day_.HourAt(minute))
        lines << QStringLiteral("%1 %2, %3 od %4")
                     .arg(PlanetSymbol(hour->planet), PlanetText(hour->planet), HourKindText(*hour),
                          day_.ClockText(hour->start));
    return lines.join(QLatin1Char('\n'));
}

void DayPicture::PaintTattvas(QPainter& painter) const
{
    const QRectF band = Band();
    for (std::size_t k = 0; k < day_.tattvas.size(); ++k) {
        // Spans carry no end of their own: each runs to the start of the next, and the last to the
        // next sunrise.
        const int end = k + 1 < day_.tattvas.size() ? day_.tattvas[k + 1].start : day_.length;
        const QRectF strip(QPointF(XOf(day_.tattvas[k].start), band.top()), QPointF(XOf(end), band.bottom()));
        painter.fillRect(strip, TattvaColor(day_.tattvas[k].tattva));
    }
    // The frame comes after the strips, which would otherwise paint over it; without NoBrush the
    // rectangle could be filled and hide them.
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band);
}

void DayPicture::PaintHours(QPainter& painter) const
{
    const QRectF row = Hours();
    QFont symbols(SymbolFontFamily());
    for (std::size_t k = 0; k < day_.hours.size(); ++k) {
        const TableDay::HourSpan& hour = day_.hours[k];
        const int end = k + 1 < day_.hours.size() ? day_.hours[k + 1].start : day_.length;
        const QRectF cell(QPointF(XOf(hour.start), row.top()), QPointF(XOf(end), row.bottom()));
        QColor shade = palette().color(hour.night ? QPalette::Mid : QPalette::Midlight);
        // Every second cell is a little darker, so that neighbours of the same kind, day or night,
        // can be told apart without a dividing line.
        if (k % 2 == 1)
            shade = shade.darker(112);
        painter.fillRect(cell, shade);
        // Short night hours of summer get a smaller sign, as long as it stays legible.
        const int signSize = std::min(HoursHeight - 8, int(cell.width()) - 1);
        // The sign is at most 22 - 8 = 14 pixels. A cell 12 pixels wide gets 11, while one of 8
        // would get 7 and stays without a sign, though its shade is still drawn.
        if (signSize >= 8) {
            symbols.setPixelSize(signSize);
            painter.setFont(symbols);
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(cell, Qt::AlignCenter, PlanetSymbol(hour.planet));
        }
    }
}

void DayPicture::PaintMarks(QPainter& painter) const
{
    const QRectF band = Band();
    const QRectF row = Hours();
    // PaintHours may leave the symbol font on the painter; the labels and the widths measured from
    // them below need the widget's own font.
    painter.setFont(font());
    const QColor text = palette().color(QPalette::WindowText);
    const qreal sunsetX = XOf(day_.sunset);
    painter.setPen(QPen(QColor(230, 120, 20), 2));
    painter.drawLine(QPointF(sunsetX, band.top() - 2), QPointF(sunsetX, row.bottom() + 2));
    painter.setPen(text);
    const QRectF scale(band.left(), row.bottom() + 2, band.width(), ScaleHeight);
    painter.drawText(scale, Qt::AlignLeft | Qt::AlignTop, day_.ClockText(0));
    // The right end is the next sunrise, so this is its clock time, with a clock change during the
    // day already counted in.
    painter.drawText(scale, Qt::AlignRight | Qt::AlignTop, day_.ClockText(day_.length));
    const QString sunsetText = QStringLiteral("západ %1").arg(day_.ClockText(day_.sunset));
    const qreal sunsetWidth = painter.fontMetrics().horizontalAdvance(sunsetText);
    painter.drawText(QRectF(sunsetX - sunsetWidth / 2, scale.top(), sunsetWidth, ScaleHeight), Qt::AlignCenter,
                     sunsetText);
    // A day without a present moment, such as one that is not today, ends with the sunset and the
    // scale.
    if (!day_.now)
        return;
    const qreal nowX = XOf(*day_.now);
    const QColor highlight = palette().color(QPalette::Highlight);
    // The line is drawn twice, 3 pixels in the text colour and then 1 pixel in the highlight
    // colour, which leaves a rim that keeps it visible on any span colour.
    painter.setPen(QPen(text, 3));
    painter.drawLine(QPointF(nowX, band.top() - 3), QPointF(nowX, row.bottom() + 1));
    painter.setPen(QPen(highlight, 1));
    painter.drawLine(QPointF(nowX, band.top() - 3), QPointF(nowX, row.bottom() + 1));
    const QString nowText = QStringLiteral("nyní %1").arg(day_.ClockText(*day_.now));
    const qreal nowWidth = painter.fontMetrics().horizontalAdvance(nowText);
    // The label is centred on the line but kept inside the band: with a band from 6 to 594, a
    // label 60 wide and the line at 590, the left edge moves from 560 back to 534.
    const qreal left = std::clamp(nowX - nowWidth / 2, band.left(), band.right() - nowWidth);
    painter.setPen(text);
    painter.drawText(QRectF(left, qreal(Margin) - 2, nowWidth, band.top() - Margin), Qt::AlignCenter, nowText);
}

void DayPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

void DayPicture::Paint(QPainter& painter) const
{
    // The background is filled before the check for an empty day, so a widget without data shows a
    // plain surface instead of old pixels.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (day_.tattvas.empty())
        return;
    PaintTattvas(painter);
    PaintHours(painter);
    PaintMarks(painter);
}

bool DayPicture::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !day_.tattvas.empty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The band and the hour row count as one area; elsewhere the event goes on to QWidget,
        // which shows the general tooltip set in the constructor.
        if (Band().united(Hours()).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), HoverText(MinuteAt(help->pos().x())), this);
            return true;
        }
    }
    return QWidget::event(event);
}

}  // namespace app
