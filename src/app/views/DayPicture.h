// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A picture of one table day, from its sunrise to the next sunrise: a band of
// tattva colours with the planetary hours beneath it, the sunset marked and a
// line at now. Hovering names the time and what is in force there. The Nyní
// window and the table window show it.

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "state/Rulers.h"

namespace app {

// One table day as the picture shows it. Every moment is a minute counted
// from the table's start (its sunrise); `length` is the minute of the next
// sunrise, where the picture ends.
struct TableDay {
    struct TattvaSpan {
        int start = 0;  // minutes from the table's start
        Tattva tattva = Tattva::Akasa;
    };
    struct HourSpan {
        int start = 0;  // minutes from the table's start
        Planet planet = Planet::Slunce;
        int number = 1;      // 1-12 within the day or the night
        bool night = false;  // from the sunset on
    };
    int startClock = 0;  // the table's start as its clock shows it, minutes after midnight
    int length = 1440;   // minutes from the start to the next sunrise
    int sunset = 0;      // minutes from the start
    // Where the clocks change within the day: the minute from the start and
    // the shift (+60 forward, -60 back); shown times follow the real clock.
    std::optional<int> clockChangeAt;
    int clockShift = 0;
    std::vector<TattvaSpan> tattvas;  // in time order, the first at 0
    std::vector<HourSpan> hours;      // in time order, the first at 0
    std::optional<int> now;           // minutes from the start

    // The clock time "H:MM" of a minute of the day.
    QString ClockText(int minute) const;
    // The spans in force at a minute (nullptr when there is none).
    const TattvaSpan* TattvaAt(int minute) const;
    const HourSpan* HourAt(int minute) const;
};

// The planetary hour as the window names it: "denní hodina 3", "noční hodina 12".
QString HourKindText(const TableDay::HourSpan& hour);

// The colours a day picture is painted in, as plain values that any thread
// can take: the widget's palette, or white paper on a printed page.
struct DayPictureColours {
    QColor window;      // the background
    QColor mid;         // the band's frame and the night hours
    QColor midlight;    // the day hours
    QColor text;        // the planets' signs
    QColor windowText;  // the times under the band
    QColor highlight;   // the line at now
};

// The colours of a palette that a day picture uses.
DayPictureColours ColoursOf(const QPalette& palette);

// Paints `day` as the picture shows it at `size`, in `colours`, its times in
// `font`. Needs no widget, so a page can be painted away from the GUI thread.
void PaintDayPicture(class QPainter& painter, const TableDay& day, const QSize& size, const DayPictureColours& colours,
                     const QFont& font);

// The height a day picture needs with its times in `font`.
int DayPictureHeight(const QFont& font);

class DayPicture : public QWidget {
public:
    explicit DayPicture(QWidget* parent = nullptr);

    // Shows another day, or the same day with another now.
    void SetDay(const TableDay& day);
    const TableDay& Day() const { return day_; }
    // The minute of the day under the horizontal position `x` (widget pixels).
    int MinuteAt(int x) const;
    // What hovering at `minute` tells: the time, the tattva and the hour in
    // force there, each with its start.
    QString HoverText(int minute) const;
    // Paints the picture at its widget size on `painter`, as the widget
    // shows it (the printed pages draw it without a paint event).
    void Paint(class QPainter& painter) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF Band() const;
    QRectF Hours() const;
    TableDay day_;
};

}  // namespace app
