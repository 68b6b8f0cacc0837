// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include "AlmanacToolRun.h"
#include "TestSupport.h"
#include "almanac/AlmanacMaker.h"
#include "zones/TimeZones.h"

using namespace almanac_test;

// The almanac maker as a library: the same bytes as the tool wrote before it
// was one (tests/tools/reference, made by ombrava-almanac --zone ... --output),
// and refusals that name their first day.
class TestAlmanacMaker : public QObject {
    Q_OBJECT

private slots:
    // Qt Test ties a slot to the one named with the suffix _data and runs it once for each row
    // that one adds, so the two names must change together.
    void sameBytesAsTheTool_data();
    void sameBytesAsTheTool();
    void refusals_data();
    void refusals();
};

void TestAlmanacMaker::sameBytesAsTheTool_data()
{
    // Column names and types must match the QFETCH calls in the test and the values streamed into
    // each row; a mismatch shows only at run time. That is why a whole offset is written 1.0 and
    // not 1.
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("year");
    // The zones' principal cities as zone1970.tab gives them, rounded to 1/10000 degree.
    QTest::newRow("Prague 2024, a leap year") << "prague_2024.dat"
                                              << "Europe/Prague" << 50.0833 << 14.4333 << 1.0 << 2024;
    // West longitudes and south latitudes are negative, and the offset counts hours ahead of UTC
    // without summer time, so New York has -5.0 and Sydney 10.0.
    QTest::newRow("New York 2026, west") << "new_york_2026.dat"
                                         << "America/New_York" << 40.7142 << -74.0064 << -5.0 << 2026;
    QTest::newRow("Sydney 2025, south, 29.2. as a mean") << "sydney_2025.dat"
                                                         << "Australia/Sydney" << -33.8667 << 151.2167 << 10.0 << 2025;
}

void TestAlmanacMaker::sameBytesAsTheTool()
{
    QFETCH(QString, reference);
    QFETCH(QString, zone);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, offset);
    QFETCH(int, year);
    const QByteArray expected = ReadBytes(QStringLiteral(OMBRAVA_TESTS_DIR "/tools/reference/") + reference);
    // The length is compared first, so a reference of another size fails here and not as a
    // difference of bytes further down.
    QCOMPARE(expected.size(), 7304);

    const almanac::Almanac made = almanac::Compute({latitude, longitude, offset, year});
    QVERIFY(!made.refusal);
    // There are 366 records in the common years 2025 and 2026 too, since 29.2. has a record in
    // every almanac.
    QCOMPARE(made.records.size(), std::size_t{366});
    const std::string bytes = almanac::FileBytes(made.records);
    QCOMPARE(QByteArray::fromStdString(bytes), expected);

    // The tool, now built on the library, still writes them too.
    ScratchDir scratch;
    // The tool is given only the zone and the year. Its bytes can match only if the place and
    // offset it finds for itself lead to the same records as the row's numbers. The relative s.dat
    // lands in the scratch folder, which must therefore exist before the run.
    const Run r = RunTool({QStringLiteral("--zone"), zone, QStringLiteral("--year"), QString::number(year),
                           QStringLiteral("--output"), QStringLiteral("s.dat")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(ReadBytes(scratch.file(QStringLiteral("s.dat"))), expected);
}

void TestAlmanacMaker::refusals_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("offset");
    // The day key of the first refused day; left empty, it marks a row whose almanac must succeed.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("text");
    QTest::newRow("Tromsø, polar night")
        << 69.6496 << 18.956 << 1.0 << "1.1."
        << "on 1.1. there is no sunrise (polar night: the Sun stays below the horizon)";
    QTest::newRow("McMurdo, polar day") << -77.85 << 166.67 << 12.0 << "1.1."
                                        << "on 1.1. there is no sunrise (polar day: the Sun stays above the horizon)";
    QTest::newRow("Brno is no polar place") << 49.1951 << 16.6068 << 1.0 << ""
                                            << "";
    // By UTC, an hour and a half ahead of its Sun, Reykjavík's midsummer sunset comes at midnight.
    QTest::newRow("Reykjavík, a sunset at 24.00")
        << 64.15 << -21.85 << 0.0 << "15.6."
        << "on 15.6. the sunset falls in the last half minute of the day and rounds to 24.00";
    // At UTC+1 these times would be 8.02 and 16.13. Ten hours less turns the sunrise into 22.02 of
    // the day before and the sunset into 6.13, so their order is reversed. The hint in the text
    // comes from 14 / 15, about 0.93, rounded to UTC+1.
    QTest::newRow("offset far from the longitude")
        << 50.0 << 14.0 << -9.0 << "1.1."
        << "on 1.1. the sunset (6.13) is not after the sunrise (22.02); the offset UTC-9 probably does not fit "
           "the longitude 14 (whose solar time is about UTC+1)";
    // Just south of the circle the almanac goes well until midsummer.
    QTest::newRow("66 N, a polar day in June") << 66.0 << 15.0 << 1.0 << "12.6."
                                               << "on 12.6. there is no sunset (polar day: the Sun stays above the "
                                                  "horizon)";
}

void TestAlmanacMaker::refusals()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, offset);
    QFETCH(QString, first);
    QFETCH(QString, text);
    // Kept in a variable because RefusalText needs the same site again to name its offset and
    // longitude.
    const almanac::Site site{latitude, longitude, offset, 2026};
    const almanac::Almanac made = almanac::Compute(site);
    if (first.isEmpty()) {
        QVERIFY(!made.refusal);
        QCOMPARE(made.records.size(), std::size_t{366});
        return;
    }
    // This has to come before the refusal is dereferenced below; a failed QVERIFY leaves the
    // function.
    QVERIFY(made.refusal);
    // A refusal leaves no partial almanac: the row at 66 N fails only on 12.6., yet the days
    // before it are not returned either.
    QVERIFY(made.records.empty());
    QCOMPARE(QString::fromStdString(zones::DayKey(made.refusal->day, made.refusal->month)), first);
    QCOMPARE(QString::fromStdString(almanac::RefusalText(*made.refusal, site)), text);
}

QTEST_GUILESS_MAIN(TestAlmanacMaker)
#include "test_almanac_maker.moc"
