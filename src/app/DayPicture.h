// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A picture of one table day, from its sunrise to the next sunrise: a band of
// tattva colours with the planetary hours beneath it, the sunset marked and a
// line at now. Hovering names the time and what is in force there. The Nyní
// window and the table window show it.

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
    qreal XOf(int minute) const;
    void PaintTattvas(class QPainter& painter) const;
    void PaintHours(class QPainter& painter) const;
    void PaintMarks(class QPainter& painter) const;
    TableDay day_;
};

}  // namespace app
