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

#include "rows/TableDay.h"

namespace app {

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
void PaintDayPicture(class QPainter& painter, const rows::TableDay& day, const QSize& size,
                     const DayPictureColours& colours, const QFont& font);

// The height a day picture needs with its times in `font`.
int DayPictureHeight(const QFont& font);

class DayPicture : public QWidget {
public:
    explicit DayPicture(QWidget* parent = nullptr);

    // Shows another day, or the same day with another now.
    void SetDay(const rows::TableDay& day);
    const rows::TableDay& Day() const { return day_; }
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
    rows::TableDay day_;
};

}  // namespace app
