// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/practice/PracticePicture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

#include "app/views/Symbols.h"

namespace app {

namespace {

// Draws a practice summary as three pictures: a calendar of shaded days, bars for the recent days,
// and bars by tattva and planet. Show stores a copy of the summary with its day and asks for a
// repaint, so painting never touches the log. paintEvent splits the widget into a calendar strip
// above and two panels below, and each painter scales itself to the box it gets. Days are whole
// numbers throughout, so columns, rows and look-ups come from plain arithmetic on them.
constexpr int kWeeks = 53;
// Today is one of these days. The heading in PaintDays and the tooltip have the number 30 written
// into their texts, so they must change along with it.
constexpr int kDaysShown = 30;

// Indexed by month - 1, and held as UTF-8, hence the fromUtf8 where they are drawn.
const std::array<const char*, 12> kMonths = {"led", "úno", "bře", "dub", "kvě", "čvn",
                                             "čvc", "srp", "zář", "říj", "lis", "pro"};

// Rounds to the nearest minute: 29 s gives 0 and 30 s gives 1.
int Minutes(int seconds) { return (seconds + 30) / 60; }

// Blends each channel in a straight line: t = 0 gives `a`, t = 1 gives `b`. The result is opaque,
// as alpha is not carried over.
QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

PracticePicture::PracticePicture(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Obraz praxe"));
    setToolTip(
        QStringLiteral("Kalendář posledních 12 měsíců, minuty za posledních 30 dní a minuty podle tatvy a "
                       "planetární hodiny na začátku cvičení"));
}

// Both values are set together, since the days in the summary are looked up relative to `today`.
// The drawing itself happens later, in paintEvent.
void PracticePicture::Show(const practice::Summary& summary, std::int64_t today)
{
    summary_ = summary;
    today_ = today;
    update();
}

// Goes back to this week's Monday and then 52 whole weeks more, so that the last column holds
// today. For day 20000, a Friday with weekday 4, that is 20000 - 4 - 364 = 19632, a Monday.
std::int64_t PracticePicture::FirstDay() const
{
    return today_ - practice::WeekdayOfDay(today_) - std::int64_t{7} * (kWeeks - 1);
}

// The steps apply to rounded minutes, so 9 min 30 s counts as 10 and gets shade 2. A day with just
// 20 s rounds to 0 minutes but still gets 1, which sets it apart from a day without practice.
int PracticePicture::ShadeOf(std::int64_t day) const
{
    const auto found = summary_.secondsByDay.find(day);
    if (found == summary_.secondsByDay.end() || found->second <= 0)
        return 0;
    const int minutes = Minutes(found->second);
    return minutes < 10 ? 1 : minutes < 20 ? 2 : minutes < 40 ? 3 : 4;
}

QColor PracticePicture::Shade(int level) const
{
    // An empty cell is the background moved slightly towards the text colour, so the grid stays
    // visible in light and dark palettes alike.
    const QColor empty = Mix(palette().color(QPalette::Base), palette().color(QPalette::Text), 0.08);
    const QColor full = palette().color(QPalette::Base).lightness() > 128 ? QColor(0, 109, 44) : QColor(116, 230, 130);
    // Levels 1 to 4 become 25, 50, 75 and 100 % of the full colour. Starting at a quarter keeps
    // the weakest practised day distinct from an empty one.
    return level == 0 ? empty : Mix(empty, full, 0.25 + 0.75 * (level - 1) / 3.0);
}

void PracticePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRectF all = QRectF(rect()).adjusted(8, 4, -8, -4);
    const QFontMetricsF metrics(font());
    // The calendar's cells as large as the width gives, up to 16 px.
    const double cell = std::min(16.0, (all.width() - metrics.horizontalAdvance(QStringLiteral("Po ")) - 2) / kWeeks);
    // One line for the month names and seven rows of cells, but never more than 45 % of the
    // height, so that the lower panels keep their room.
    const double calendarHeight = std::min(all.height() * 0.45, metrics.height() + 2 + 7 * cell);
    PaintCalendar(painter, QRectF(all.left(), all.top(), all.width(), calendarHeight));
    const QRectF lower(all.left(), all.top() + calendarHeight + 8, all.width(), all.height() - calendarHeight - 8);
    // The days take 45 % of the width and the breakdown starts at 50 %, which leaves a twentieth
    // of the width between them.
    PaintDays(painter, QRectF(lower.left(), lower.top(), lower.width() * 0.45, lower.height()));
    PaintBreakdown(painter,
                   QRectF(lower.left() + lower.width() * 0.5, lower.top(), lower.width() * 0.5, lower.height()));
}

void PracticePicture::PaintCalendar(QPainter& painter, const QRectF& box) const
{
    const QFontMetricsF metrics(font());
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("Po ")) + 2;
    const double top = box.top() + metrics.height() + 2;
    // Worked out again from the box, because the height limit in paintEvent may call for smaller
    // cells than the width alone would allow.
    const double cell = std::min((box.width() - labelWidth) / kWeeks, (box.bottom() - top) / 7);
    const double gap = std::max(1.0, cell * 0.15);
    painter.setPen(palette().color(QPalette::WindowText));
    const std::array<const char*, 3> rows = {"Po", "St", "Pá"};
    // Only every other row is named, so label i belongs to weekday row 2 * i: Monday, Wednesday
    // and Friday.
    for (int i = 0; i < 3; ++i)
        painter.drawText(QRectF(box.left(), top + cell * (2 * i), labelWidth, cell), Qt::AlignVCenter,
                         QString::fromUtf8(rows[static_cast<std::size_t>(i)]));
    const std::int64_t first = FirstDay();
    int lastMonth = -1;
    for (std::int64_t day = first; day <= today_; ++day) {
        // As the first day is a Monday, the remainder after whole weeks is the weekday's row. Day
        // first + 16 lands in column 2, row 2, a Wednesday. The loop stops at today, so the last
        // column may be incomplete.
        const std::int64_t week = (day - first) / 7;  // whole weeks: the column
        const auto weekday = static_cast<double>((day - first) % 7);
        const QRectF r(box.left() + labelWidth + static_cast<double>(week) * cell, top + weekday * cell, cell - gap,
                       cell - gap);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Shade(ShadeOf(day)));
        painter.drawRoundedRect(r, gap, gap);
        const practice::DayDate date = practice::DateOfDay(day);
        // A month is named above the column that holds its 1st. The month cut off at the left edge
        // is named only when the calendar starts before the 20th; otherwise the next name would
        // come too close to it.
        if (date.day == 1 || (day == first && date.day < 20)) {
            if (date.month != lastMonth) {
                painter.setPen(palette().color(QPalette::WindowText));
                painter.drawText(QPointF(r.left(), box.top() + metrics.ascent()),
                                 QString::fromUtf8(kMonths[static_cast<std::size_t>(date.month - 1)]));
            }
            lastMonth = date.month;
        }
    }
}

void PracticePicture::PaintDays(QPainter& painter, const QRectF& box) const
{
    const QFontMetricsF metrics(font());
    // The first pass finds the largest day in the same rounded minutes as the bars use, so the
    // tallest bar fills the height exactly and agrees with the number in the heading.
    int most = 0;
    for (std::int64_t day = today_ - kDaysShown + 1; day <= today_; ++day) {
        const auto found = summary_.secondsByDay.find(day);
        most = std::max(most, found == summary_.secondsByDay.end() ? 0 : Minutes(found->second));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPointF(box.left(), box.top() + metrics.ascent()),
                     QStringLiteral("Posledních 30 dní (nejvíc %1 min)").arg(most));
    const QRectF bars = box.adjusted(0, metrics.height() + 4, 0, -metrics.height());
    const double width = bars.width() / kDaysShown;
    const QColor bar = palette().color(QPalette::Highlight);
    for (int i = 0; i < kDaysShown; ++i) {
        const std::int64_t day = today_ - kDaysShown + 1 + i;
        const auto found = summary_.secondsByDay.find(day);
        const int minutes = found == summary_.secondsByDay.end() ? 0 : Minutes(found->second);
        // Without any practice `most` is 0 and the division is avoided; the bars are then simply
        // flat.
        const double h = most > 0 ? bars.height() * minutes / most : 0;
        painter.fillRect(QRectF(bars.left() + i * width + 1, bars.bottom() - h, width - 2, h), bar);
    }
    painter.setPen(Mix(palette().color(QPalette::Window), palette().color(QPalette::WindowText), 0.5));
    painter.drawLine(QPointF(bars.left(), bars.bottom()), QPointF(bars.right(), bars.bottom()));
    painter.setPen(palette().color(QPalette::WindowText));
    const practice::DayDate from = practice::DateOfDay(today_ - kDaysShown + 1);
    painter.drawText(QPointF(bars.left(), box.bottom()), QStringLiteral("%1.%2.").arg(from.day).arg(from.month));
    painter.drawText(QRectF(bars.left(), bars.bottom(), bars.width(), metrics.height()), Qt::AlignRight,
                     QStringLiteral("dnes"));
}

// The tattvas on the left, the planets of the hours on the right, each bar
// against the largest of all.
void PracticePicture::PaintBreakdown(QPainter& painter, const QRectF& box) const
{
    const QFontMetricsF metrics(font());
    // Starts at 1 rather than 0, so that an empty summary does not divide by zero when the bar
    // widths are worked out.
    int most = 1;
    for (int s : summary_.secondsByTattva)
        most = std::max(most, s);
    for (int s : summary_.secondsByPlanet)
        most = std::max(most, s);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPointF(box.left(), box.top() + metrics.ascent()),
                     QStringLiteral("Minuty podle tatvy a planetární hodiny na začátku"));
    const double top = box.top() + metrics.height() + 4;
    // Both columns share a row height sized for the planets, which keeps their lines level with
    // each other.
    const double row = std::min(metrics.height() + 4, (box.bottom() - top) / PlanetKinds);
    const double column = box.width() / 2;
    const double nameWidth = metrics.horizontalAdvance(QStringLiteral("Prithivi ")) + 2;
    // The room for the longest expected number is set aside first, because the text follows the
    // end of its bar and even a full bar must leave space for it.
    const double barWidth = column - nameWidth - metrics.horizontalAdvance(QStringLiteral(" 00000 min")) - 6;
    const auto line = [&](double left, int index, const QString& name, int seconds, const QColor& colour) {
        const double y = top + row * index;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(left, y, nameWidth, row), Qt::AlignVCenter, name);
        // Lengths follow the seconds, not the rounded minutes, so two bars labelled alike may
        // differ slightly in length.
        const double w = barWidth * seconds / most;
        painter.fillRect(QRectF(left + nameWidth, y + row * 0.2, w, row * 0.6), colour);
        painter.drawText(QRectF(left + nameWidth + w + 4, y, column, row), Qt::AlignVCenter,
                         QStringLiteral("%1 min").arg(Minutes(seconds)));
    };
    for (int t = 0; t < TattvaKinds; ++t)
        line(box.left(), t, TattvaText(static_cast<Tattva>(t)), summary_.secondsByTattva[static_cast<std::size_t>(t)],
             TattvaColor(static_cast<Tattva>(t)));
    for (int p = 0; p < PlanetKinds; ++p)
        line(box.left() + column, p, PlanetText(static_cast<Planet>(p)),
             summary_.secondsByPlanet[static_cast<std::size_t>(p)], palette().color(QPalette::Highlight));
}

}  // namespace app
