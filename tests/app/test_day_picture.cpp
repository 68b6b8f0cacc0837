// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The day picture: its clock texts, what hovering tells, and what it paints
// at a fixed day (the tattva colours, the planetary hours, the line at now).

#include <QImage>
#include <QTest>

#include <algorithm>

#include "app/views/DayPicture.h"
#include "app/views/Symbols.h"

namespace {

// A short table day: sunrise 7:05, the tattvas every 24 minutes, two day
// hours of 60 minutes and a night hour from the sunset at 9:05, 180 minutes
// long; the clocks go forward at minute 150 when `change` is set.
rows::TableDay SmallDay(bool change = false)
{
    rows::TableDay day;
    day.startClock = 7 * 60 + 5;
    day.length = 180;
    day.sunset = 120;
    for (int k = 0; k * 24 < day.length; ++k)
        day.tattvas.push_back({k * 24, static_cast<Tattva>(k % TattvaKinds)});
    day.hours = {{0, Planet::Slunce, 1, false}, {60, Planet::Venuse, 2, false}, {120, Planet::Merkur, 1, true}};
    if (change) {
        day.clockChangeAt = 150;
        day.clockShift = 60;
    }
    return day;
}

}  // namespace

class TestDayPicture : public QObject {
    Q_OBJECT

private slots:
    void clockTexts_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("clock");
        // clang-format off
        QTest::newRow("start")               << false << 0    << "7:05";
        QTest::newRow("next hour")           << false << 55   << "8:00";
        QTest::newRow("past midnight")       << false << 1060 << "0:45";
        QTest::newRow("before the change")   << true  << 149  << "9:34";
        QTest::newRow("at the change")       << true  << 150  << "10:35";
        // clang-format on
    }
    void clockTexts()
    {
        QFETCH(bool, change);
        QFETCH(int, minute);
        QFETCH(QString, clock);
        QCOMPARE(SmallDay(change).ClockText(minute), clock);
    }

    void spansInForce_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("tattvaStart");
        QTest::addColumn<int>("hourStart");
        // clang-format off
        QTest::newRow("first minute")        << 0   << 0   << 0;
        QTest::newRow("last of a tattva")    << 23  << 0   << 0;
        QTest::newRow("first of the next")   << 24  << 24  << 0;
        QTest::newRow("second hour")         << 60  << 48  << 60;
        QTest::newRow("night")               << 179 << 168 << 120;
        // clang-format on
    }
    void spansInForce()
    {
        QFETCH(int, minute);
        QFETCH(int, tattvaStart);
        QFETCH(int, hourStart);
        const rows::TableDay day = SmallDay();
        QVERIFY(day.TattvaAt(minute) && day.HourAt(minute));
        QCOMPARE(day.TattvaAt(minute)->start, tattvaStart);
        QCOMPARE(day.HourAt(minute)->start, hourStart);
        QCOMPARE(day.TattvaAt(-1), nullptr);
    }

    void hoverNamesTimeTattvaAndHour()
    {
        app::DayPicture picture;
        picture.SetDay(SmallDay());
        QCOMPARE(picture.HoverText(130), QStringLiteral("9:15\nAkaša od 9:05\n☿ Merkur, noční hodina 1 od 9:05"));
        QCOMPARE(picture.HoverText(30), QStringLiteral("7:35\nWayu od 7:29\n☉ Slunce, denní hodina 1 od 7:05"));
    }

    // The band shows each tattva's colour where it is in force, the hours lie
    // beneath it, and the line at now stands out from both.
    void paintsBandHoursAndNow()
    {
        app::DayPicture picture;
        picture.resize(366, picture.minimumSizeHint().height());
        rows::TableDay day = SmallDay();
        day.now = 100;
        picture.SetDay(day);
        const QImage image = picture.grab().toImage();
        const int bandY = picture.fontMetrics().height() + 6 + 14;
        for (const rows::TableDay::TattvaSpan& span : day.tattvas) {
            const int middle = (span.start + std::min(span.start + 24, day.length)) / 2;
            const int x = int(6 + middle * 354.0 / day.length);
            QCOMPARE(image.pixelColor(x, bandY), app::TattvaColor(span.tattva));
            QCOMPARE(day.TattvaAt(picture.MinuteAt(x))->start, span.start);
        }
        const int nowX = int(6 + 100 * 354.0 / day.length);
        QVERIFY(image.pixelColor(nowX, bandY) != app::TattvaColor(day.TattvaAt(100)->tattva));
        // Day and night hours are told apart.
        const int hoursY = bandY + 14 + 11;
        QVERIFY(image.pixelColor(int(6 + 30 * 354.0 / 180), hoursY) !=
                image.pixelColor(int(6 + 150 * 354.0 / 180), hoursY));
    }

    void symbolsHaveTheirColours_data()
    {
        QTest::addColumn<int>("tattva");
        for (int k = 0; k < TattvaKinds; ++k)
            QTest::newRow(qPrintable(app::TattvaText(static_cast<Tattva>(k)))) << k;
    }
    // Each figure is drawn in its colour at its centre, so the tray and the
    // window show the tattva at a glance.
    void symbolsHaveTheirColours()
    {
        QFETCH(int, tattva);
        const auto kind = static_cast<Tattva>(tattva);
        const QImage image = app::TattvaIcon(kind).pixmap(QSize(48, 48)).toImage();
        // The crescent leaves its centre open: look at its body on the left.
        const QPoint probe = kind == Tattva::Apas ? QPoint(10, 24) : QPoint(24, 30);
        QCOMPARE(image.pixelColor(probe), app::TattvaColor(kind));
        QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
    }
};

QTEST_MAIN(TestDayPicture)
#include "test_day_picture.moc"
