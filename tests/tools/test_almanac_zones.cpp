// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include "AlmanacToolRun.h"
#include "SystemParts.h"
#include "TestSupport.h"

using namespace almanac_test;

namespace {

using Env = QList<QPair<QString, QString>>;

// A small tz database folder: zone1970.tab and zone.tab as tzdata writes them
// (tab-separated, ISO 6709 coordinates to the minute or to the second).
QString MakeTables(const ScratchDir& scratch, const QString& name, bool zone1970, bool zoneTab)
{
    const QString root = scratch.file(name);
    QDir().mkpath(root);
    if (zone1970)
        WriteBytes(root + QStringLiteral("/zone1970.tab"),
                   "# tzdb timezone descriptions\n"
                   "#codes\tcoordinates\tTZ\tcomments\n"
                   "CZ,SK\t+4000+01000\tEurope/Prague\n"
                   "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
                   "AU\t-3352+15113\tAustralia/Sydney\tNew South Wales (most areas)\n");
    if (zoneTab)
        WriteBytes(root + QStringLiteral("/zone.tab"),
                   "# tzdb timezone descriptions\n"
                   "CZ\t+5005+01426\tEurope/Prague\n"
                   "SK\t+4809+01707\tEurope/Bratislava\n");
    return root;
}

}  // namespace

class TestAlmanacZones : public QObject {
    Q_OBJECT

private slots:
    void summerDays_data();
    void summerDays();
    void listZones_data();
    void listZones();
    void findCities_data();
    void findCities();
    void placeFromTheTables();
    void localMeanTimeIsRefused();
};

// clang-format off
void TestAlmanacZones::summerDays_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("systemZone");
    QTest::addColumn<QString>("printed");

    // The day to type is the day before the change, in whose night the
    // clocks change: for a change early on a Sunday, the Saturday.
    //
    // EU: last Sunday of March and of October; in 2026 Sunday 29 March and
    // Sunday 25 October, so Saturday 28.3. and Saturday 24.10.
    QTest::newRow("Prague 2026") << QStringList{"--zone", "Europe/Prague", "--year", "2026"} << QString()
                                 << QStringLiteral("28.3. 24.10.\n");
    // US: second Sunday of March, first Sunday of November; in 2025 Sunday
    // 9 March and Sunday 2 November.
    QTest::newRow("New York 2025") << QStringList{"--zone", "America/New_York", "--year", "2025"} << QString()
                                   << QStringLiteral("8.3. 1.11.\n");
    // India keeps no summer time.
    QTest::newRow("Kolkata 2025") << QStringList{"--zone", "Asia/Kolkata", "--year", "2025"} << QString()
                                  << QStringLiteral(
                                         "Asia/Kolkata 2025: no summer time; leave \"Letní čas od:\" and "
                                         "\"Do:\" empty\n");
    // New South Wales: summer time ends on the first Sunday of April (6 April
    // 2025) and begins on the first Sunday of October (5 October 2025).
    QTest::newRow("Sydney 2025") << QStringList{"--zone", "Australia/Sydney", "--year", "2025"} << QString()
                                 << QStringLiteral(
                                        "Australia/Sydney 2025: summer time spans the new year, which one "
                                        "year's \"Letní čas od:\" and \"Do:\" cannot express: it ends in "
                                        "the night after Saturday 5.4. and begins again in the night "
                                        "after Saturday 4.10.\n");
    // Links of the database are zones too.
    QTest::newRow("link US/Eastern 2025") << QStringList{"--zone", "US/Eastern", "--year", "2025"} << QString()
                                          << QStringLiteral("8.3. 1.11.\n");
    QTest::newRow("system zone Etc/UTC") << QStringList{"--year", "2025"} << QStringLiteral("Etc/UTC")
                                         << QStringLiteral("Etc/UTC 2025: no summer time; leave \"Letní čas od:\" "
                                                           "and \"Do:\" empty\n");
    // Without --zone, the system's zone: EU 2024, Sunday 31 March and Sunday 27 October.
    QTest::newRow("system zone Prague 2024") << QStringList{"--summer-days", "--year", "2024"}
                                             << QStringLiteral("Europe/Prague") << QStringLiteral("30.3. 26.10.\n");
    // Israel changes on the Friday before the last Sunday of March (27 March
    // 2026) at 2:00, so the day before is a Thursday; back on the last Sunday
    // of October.
    QTest::newRow("Jerusalem 2026") << QStringList{"--zone", "Asia/Jerusalem", "--year", "2026"} << QString()
                                    << QStringLiteral("26.3. 24.10.\n");
    // Ireland's rules name the winter the summer-time exception; the clocks
    // change on the EU days all the same.
    QTest::newRow("Dublin 2026") << QStringList{"--zone", "Europe/Dublin", "--year", "2026"} << QString()
                                 << QStringLiteral("28.3. 24.10.\n");
    // Lord Howe Island moves its clocks by half an hour (first Sundays of
    // April and October).
    QTest::newRow("Lord Howe 2025") << QStringList{"--zone", "Australia/Lord_Howe", "--year", "2025"} << QString()
                                    << QStringLiteral(
                                           "Australia/Lord_Howe 2025: the clocks change otherwise than once "
                                           "forward and once back by one hour (Sunday 6.4. (-0:30), Sunday "
                                           "5.10. (+0:30)); \"Letní čas od:\" and \"Do:\" cannot express it\n");
}
// clang-format on

void TestAlmanacZones::summerDays()
{
    QFETCH(QStringList, args);
    QFETCH(QString, systemZone);
    QFETCH(QString, printed);
    if (!systemZone.isEmpty() && test_support::WindowsPaths())
        QSKIP(
            "Windows takes the system's zone from its registry (TimeZoneInformation), not from $TZ, and a test "
            "does not change the system's zone");
    ScratchDir scratch;

    if (!args.contains(QStringLiteral("--summer-days")))
        args.prepend(QStringLiteral("--summer-days"));
    // A different system zone must not matter when --zone is given.
    const Run r =
        RunTool(args, {{QStringLiteral("TZ"), systemZone.isEmpty() ? QStringLiteral("Asia/Tokyo") : systemZone}});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, printed);
    QCOMPARE(FilesIn(scratch.path()), QStringList{});
}

void TestAlmanacZones::listZones_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("tables");  // "" the system's, else a folder below the scratch folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("printed");

    const QString prague = QStringLiteral("Europe/Prague                    50.0833 N  14.4333 E\n");
    QTest::newRow("system, part of a name") << QStringList{"--list-zones", "prag"} << QString() << 0 << prague;
    QTest::newRow("system, any case") << QStringList{"--list-zones=PRAGUE"} << QString() << 0 << prague;
    QTest::newRow("system, no such zone") << QStringList{"--list-zones", "xyzzy"} << QString() << 1 << QString();
    // Cities of the zones, by their Czech or English names, with or without diacritics.
    QTest::newRow("system, the Czech name") << QStringList{"--list-zones", "Praha"} << QString() << 0 << prague;
    QTest::newRow("system, a city that is no zone's")
        << QStringList{"--list-zones", "plzen"} << QString() << 0 << prague;
    QTest::newRow("system, a space for the underscore")
        << QStringList{"--list-zones", "new york"} << QString() << 0
        << QStringLiteral("America/New_York                 40.7142 N  74.0064 W  Eastern (most areas)\n");
    // zone1970.tab first; zone.tab adds the zones that it leaves out.
    QTest::newRow("fixture, all")
        << QStringList{"--list-zones"} << QStringLiteral("both") << 0
        << QStringLiteral(
               "America/New_York                 40.7142 N  74.0064 W  Eastern (most areas)\n"
               "Australia/Sydney                 33.8667 S  151.2167 E  New South Wales (most areas)\n"
               "Europe/Bratislava                48.1500 N  17.1167 E\n"
               "Europe/Prague                    40.0000 N  10.0000 E\n");
    QTest::newRow("fixture, zone.tab only") << QStringList{"--list-zones", "europe/"} << QStringLiteral("old") << 0
                                            << QStringLiteral(
                                                   "Europe/Bratislava                48.1500 N  17.1167 E\n"
                                                   "Europe/Prague                    50.0833 N  14.4333 E\n");
    QTest::newRow("no tables") << QStringList{"--list-zones"} << QStringLiteral("none") << 1 << QString();
}

void TestAlmanacZones::listZones()
{
    QFETCH(QStringList, args);
    QFETCH(QString, tables);
    QFETCH(int, exitCode);
    QFETCH(QString, printed);
    ScratchDir scratch;

    Env env;
    if (!tables.isEmpty())
        env.append({QStringLiteral("TZDIR"), MakeTables(scratch, tables, tables == "both", tables != "none")});
    const Run r = RunTool(args, env);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.out, printed);
    if (tables == "none")
        QCOMPARE(r.err, QStringLiteral("ombrava-almanac: cannot read zone1970.tab or zone.tab in %1; is the Debian "
                                       "package tzdata installed?\n")
                            .arg(scratch.file("none")));
    else if (exitCode != 0)
        QCOMPARE(r.err, QStringLiteral("ombrava-almanac: no time zone or city matches \"xyzzy\"\n"));
}

// --find lists cities as the place dialog finds them, the best first, and
// says how to make the almanac of the first.
void TestAlmanacZones::findCities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    const QString prague = QStringLiteral("Praha (Prague), Česká republika: 50.0833 N  14.4667 E  Europe/Prague\n");
    QTest::newRow("Brno") << "Brno" << QStringLiteral("Brno, Česká republika: 49.2000 N  16.6333 E  Europe/Prague\n");
    QTest::newRow("Plzen") << "Plzen"
                           << QStringLiteral("Plzeň, Česká republika: 49.7475 N  13.3775 E  Europe/Prague\n");
    QTest::newRow("Praha") << "Praha" << prague;
    QTest::newRow("Prague") << "PRAGUE" << prague;
    QTest::newRow("Sydney") << "Sydney"
                            << QStringLiteral("Sydney, Austrálie: 33.8833 S  151.2167 E  Australia/Sydney\n");
}

void TestAlmanacZones::findCities()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    const Run r = RunTool({QStringLiteral("--find"), text});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.startsWith(first), qPrintable(r.out));
    QVERIFY2(r.err.startsWith(QStringLiteral("the almanac of ")), qPrintable(r.err));

    const Run none = RunTool({QStringLiteral("--find"), QStringLiteral("xyzzy")});
    QCOMPARE(none.exitCode, 1);
    QCOMPARE(none.err, QStringLiteral("ombrava-almanac: no city matches \"xyzzy\"\n"));
    QCOMPARE(RunTool({QStringLiteral("--find"), text, QStringLiteral("--year"), QStringLiteral("2026")}).exitCode, 2);
}

// The place comes from the tables of $TZDIR, the offset from the zone's rules.
void TestAlmanacZones::placeFromTheTables()
{
    ScratchDir scratch;
    const Env env{{QStringLiteral("TZDIR"), MakeTables(scratch, QStringLiteral("tables"), true, true)}};

    Run r = RunTool(PlaceArgs(40, 10, 1, 2024) + QStringList{"--output", "expected.dat"});
    QCOMPARE(r.exitCode, 0);
    r = RunTool(
        {QStringLiteral("--zone"), QStringLiteral("Europe/Prague"), QStringLiteral("--year"), QStringLiteral("2024")},
        env);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QStringLiteral("Europe/Prague: 40.0000 N, 10.0000 E, UTC+1\n"));
    QCOMPARE(ReadBytes(scratch.file("s.dat")), ReadBytes(scratch.file("expected.dat")));

    // A zone that the rules know but the tables do not place needs --lat and --lon.
    r = RunTool({QStringLiteral("--zone"), QStringLiteral("Asia/Tokyo"), QStringLiteral("--year"),
                 QStringLiteral("2024"), QStringLiteral("--output"), QStringLiteral("tokyo.dat")},
                env);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.startsWith(QStringLiteral("ombrava-almanac: the zone tables in %1 give no city for Asia/Tokyo; "
                                             "give --lat and --lon\n")
                                  .arg(scratch.file("tables"))),
             qPrintable(r.err));
    r = RunTool({QStringLiteral("--zone"), QStringLiteral("Asia/Tokyo"), QStringLiteral("--year"),
                 QStringLiteral("2024"), QStringLiteral("--lat"), QStringLiteral("35,6"), QStringLiteral("--lon"),
                 QStringLiteral("139,7"), QStringLiteral("--output"), QStringLiteral("tokyo.dat")},
                env);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QStringLiteral("Asia/Tokyo: 35.6000 N, 139.7000 E, UTC+9\n"));
    QCOMPARE(FilesIn(scratch.path()), (QStringList{"expected.dat", "s.dat", "tokyo.dat"}));
}

void TestAlmanacZones::localMeanTimeIsRefused()
{
    ScratchDir scratch;
    // Prague kept the local mean time of its meridian, 57 min 44 s ahead of
    // Greenwich, until 1891.
    Run r = RunTool(
        {QStringLiteral("--zone"), QStringLiteral("Europe/Prague"), QStringLiteral("--year"), QStringLiteral("1850")});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QStringLiteral("ombrava-almanac: Europe/Prague keeps local mean time in 1850 (UTC+0:57:44), not a "
                                   "whole number of minutes; give --utc-offset\n"));
    QCOMPARE(FilesIn(scratch.path()), QStringList{});
    r = RunTool({QStringLiteral("--zone"), QStringLiteral("Europe/Prague"), QStringLiteral("--year"),
                 QStringLiteral("1850"), QStringLiteral("--utc-offset"), QStringLiteral("1")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(FilesIn(scratch.path()), QStringList{"s.dat"});
}

QTEST_GUILESS_MAIN(TestAlmanacZones)
#include "test_almanac_zones.moc"
