// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include "AlmanacToolRun.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "state/Deklar.h"

using namespace almanac_test;

// The application's own almanac lookup finds every day of a made almanac.
class TestAlmanacReadback : public QObject {
    Q_OBJECT

private slots:
    void lookupReadsBackEveryDay_data();
    void lookupReadsBackEveryDay();
};

void TestAlmanacReadback::lookupReadsBackEveryDay_data()
{
    // Both kinds of year are run because the lookup must find 29.2. in the almanac of a common
    // year as well.
    QTest::addColumn<int>("year");
    QTest::newRow("leap year") << 2024;
    QTest::newRow("common year") << 2025;
}

void TestAlmanacReadback::lookupReadsBackEveryDay()
{
    QFETCH(int, year);
    ScratchDir scratch;
    const TestWorld world;

    // FindAlmanacDay takes no path, so the tool has to write the almanac where the lookup will
    // read it, below the scratch drive C.
    const QString almanac = scratch.driveC() + QStringLiteral("/dech/s.dat");
    const Run r = RunTool(PlaceArgs(50.0755, 14.4378, 1, year) + QStringList{"--output", almanac});
    QCOMPARE(r.exitCode, 0);
    const std::vector<Day> days = Records(CrLfLines(ReadBytes(almanac)));
    QCOMPARE(days.size(), std::size_t(366));

    for (std::size_t i = 0; i < days.size(); ++i) {
        // The lookup works through globals: DateKey is its input and must be set before the call,
        // while AlmanacFound and the texts hold its result until the next round overwrites them.
        DateKey = days[i].key.toStdString();
        FindAlmanacDay();
        // The key is the failure message, so a failed run names the day that was not found.
        QVERIFY2(AlmanacFound, days[i].key.constData());
        QCOMPARE(QByteArray::fromStdString(SunriseText), days[i].sunrise);
        QCOMPARE(QByteArray::fromStdString(SunsetText), days[i].sunset);
        // What follows the last day is the lookup's own rule, tested with it.
        if (i + 1 < days.size())
            QCOMPARE(QByteArray::fromStdString(NextSunriseText), days[i + 1].sunrise);
    }
    // Checked after the loop, so one message from any of the 366 lookups is enough to fail the
    // row.
    QVERIFY(world.dialogs.messages.empty());
}

QTEST_GUILESS_MAIN(TestAlmanacReadback)
#include "test_almanac_readback.moc"
