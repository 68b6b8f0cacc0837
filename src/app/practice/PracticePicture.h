// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pictures of the Praxe window, drawn with QPainter in the window's
// palette (light or dark), sharp at any scale: a calendar of the last 12
// months with a cell a day shaded by its minutes, the minutes of the last 30
// days as bars, and the minutes by the tattva and by the planet of the hour
// at each start.

#include <QWidget>

#include <cstdint>

#include "practice/Statistics.h"

namespace app {

class PracticePicture : public QWidget {
public:
    explicit PracticePicture(QWidget* parent = nullptr);
    // Shows `summary` on local day `today` (days since 1.1.1970).
    void Show(const practice::Summary& summary, std::int64_t today);
    QSize sizeHint() const override { return {760, 330}; }
    QSize minimumSizeHint() const override { return {520, 260}; }

    // The calendar's shade of day `day`: 0 (no session) to 4 (40 minutes and more).
    int ShadeOf(std::int64_t day) const;
    // The first day of the calendar (a Monday, 52 weeks before today's week).
    std::int64_t FirstDay() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintCalendar(QPainter& painter, const QRectF& box) const;
    void PaintDays(QPainter& painter, const QRectF& box) const;
    void PaintBreakdown(QPainter& painter, const QRectF& box) const;
    QColor Shade(int level) const;

    practice::Summary summary_;
    std::int64_t today_ = 0;
};

}  // namespace app
