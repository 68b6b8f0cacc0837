// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <vector>

#include "AlmanacToolRun.h"
#include "TestSupport.h"
#include "text/Conversions.h"

using namespace almanac_test;

namespace {

// Sunrise and sunset by PyEphem, the centre of the Sun at -0:50 without
// refraction, as minutes after local midnight rounded to the nearest minute;
// one line "d.m. rise set" per day of the year.
const char* const kEphemScript = R"(
import sys, math, datetime, ephem
lat, lon, off, year = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4])
o = ephem.Observer()
o.lat, o.lon, o.elevation, o.pressure, o.horizon = lat, lon, 0, 0, '-0:50'
sun = ephem.Sun()
d = datetime.date(year, 1, 1)
while d.year == year:
    start = ephem.Date(datetime.datetime(d.year, d.month, d.day)) - off / 24.0
    out = []
    for event in (o.next_rising, o.next_setting):
        o.date = start
        out.append(math.floor((event(sun, use_center=True) - start) * 1440 + 0.5))
    print('%d.%d. %d %d' % (d.day, d.month, out[0], out[1]))
    d += datetime.timedelta(days=1)
)";

// HaveEphem and the accuracy test must use the same interpreter, otherwise a successful import
// would say nothing about the one that runs the script.
const char* const kPython = "/usr/bin/python3";

// waitForFinished also returns false when the program cannot be started, so a missing Python gives
// false just as a missing module does, and the accuracy test is skipped instead of failing.
bool HaveEphem()
{
    QProcess p;
    p.start(QString::fromLatin1(kPython), {QStringLiteral("-c"), QStringLiteral("import ephem")});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

// The tests run the tool as a separate process through RunTool and judge it by exit code, error
// text and the files left in a fresh scratch folder. The ScratchDir must exist before the run,
// because the tool writes s.dat to the current folder unless told otherwise. Exit codes checked
// here are 0 for success, 1 for a refusal and 2 for a faulty command line; RunTool leaves -1 when
// the tool crashes or takes longer than two minutes.
class TestAlmanac : public QObject {
    Q_OBJECT

private slots:
    void argumentErrors_data();
    void argumentErrors();
    void help();
    void refusals_data();
    void refusals();
    void keepsExistingFileWithoutForce();
    void format_data();
    void format();
    void sampleAlmanacIsPragueOfThisTool();
    void sameAlmanac_data();
    void sameAlmanac();
    void accuracyAgainstEphem_data();
    void accuracyAgainstEphem();
};

// clang-format off
void TestAlmanac::argumentErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("hint");

    // A complete, valid command line. Many rows change or append just one thing, so the hint can
    // come from nothing else.
    const QStringList ok = PlaceArgs(50, 14, 1, 2024);
    // PlaceArgs alternates options and values, so the value stands right after its option. The
    // option must be in the list: indexOf gives -1 for an unknown one, and element 0 would be
    // overwritten.
    auto with = [&](const QString& option, const QString& value) {
        QStringList a = ok;
        a[a.indexOf(option) + 1] = value;
        return a;
    };
    // Removes the option together with its value; the option must be in the list here too.
    auto without = [&](const QString& option) {
        QStringList a = ok;
        a.remove(a.indexOf(option), 2);
        return a;
    };
    // All missing options are named in one message, in this order, not just the first.
    QTest::newRow("nothing") << QStringList{} << QStringLiteral("missing --lat, --lon, --utc-offset, --year");
    QTest::newRow("no year") << without("--year") << QStringLiteral("missing --year");
    QTest::newRow("no lon") << without("--lon") << QStringLiteral("missing --lon");
    QTest::newRow("lat above 90") << with("--lat", "90.5") << QStringLiteral("--lat must lie between -90 and 90");
    QTest::newRow("lat text") << with("--lat", "north") << QStringLiteral("--lat needs a decimal number");
    // The whole text must be a number; reading the leading "50" and dropping the rest would hide a
    // typing error.
    QTest::newRow("lat with unit") << with("--lat", "50N") << QStringLiteral("--lat needs a decimal number");
    // NaN compares false with both limits, so a check for "below -90 or above 90" would let it
    // through. It has to be refused as not a number.
    QTest::newRow("lat nan") << with("--lat", "nan") << QStringLiteral("--lat needs a decimal number");
    QTest::newRow("lon below -180") << with("--lon", "-181") << QStringLiteral("--lon must lie between -180 and 180");
    QTest::newRow("offset 15") << with("--utc-offset", "15") << QStringLiteral("--utc-offset must lie between -14 and 14");
    // 5.01 hours are 300.6 minutes, whereas 5.5 hours are 330 and pass.
    QTest::newRow("offset not whole minutes") << with("--utc-offset", "5.01") << QStringLiteral("whole number of minutes");
    QTest::newRow("year with fraction") << with("--year", "2024.5") << QStringLiteral("--year needs a whole number");
    QTest::newRow("year too early") << with("--year", "1700") << QStringLiteral("--year must lie between 1800 and 2200");
    QTest::newRow("unknown option") << ok + QStringList{"--latitude", "5"} << QStringLiteral("unknown option --latitude");
    QTest::newRow("stray argument") << ok + QStringList{"s.dat"} << QStringLiteral("unexpected argument \"s.dat\"");
    // A repeated option is an error even with a valid value; neither the first nor the last one
    // silently wins.
    QTest::newRow("option twice") << ok + QStringList{"--lat", "10"} << QStringLiteral("--lat is given twice");
    QTest::newRow("value missing at end") << ok + QStringList{"--output"} << QStringLiteral("--output needs a value");
    // The joined form with nothing after "=" does have a value, an empty one, so its message
    // differs from that of an option at the end of the line.
    QTest::newRow("empty output") << ok + QStringList{"--output="} << QStringLiteral("--output needs a file name");
    QTest::newRow("force with value") << ok + QStringList{"--force=yes"} << QStringLiteral("--force takes no value");
    QTest::newRow("force twice") << ok + QStringList{"--force", "--force"} << QStringLiteral("--force is given twice");
    QTest::newRow("install twice") << ok + QStringList{"--install", "--install"} << QStringLiteral("--install is given twice");
    // The file name before the bad option is valid, so this row shows that the whole line is
    // checked before x.dat is created.
    QTest::newRow("unknown option last") << ok + QStringList{"--output=x.dat", "--bogus"} << QStringLiteral("unknown option --bogus");
    // The joined form counts as the same option as the separate one when repeats are looked for.
    QTest::newRow("joined twice") << ok + QStringList{"--year=2025"} << QStringLiteral("--year is given twice");
    // A number with two signs would be read as one of them.
    QTest::newRow("lat +-") << with("--lat", "+-50") << QStringLiteral("--lat has two signs: \"+-50\"");
    QTest::newRow("lon -+") << with("--lon", "-+14") << QStringLiteral("--lon has two signs");
    QTest::newRow("offset --") << with("--utc-offset", "--1") << QStringLiteral("--utc-offset has two signs");
    QTest::newRow("offset ++ inline") << without("--utc-offset") + QStringList{"--utc-offset=++1"}
                                      << QStringLiteral("--utc-offset has two signs");
    QTest::newRow("year +-") << with("--year", "+-2024") << QStringLiteral("--year has two signs");
    // One comma may stand for the decimal point; a second one, or a comma beside a point, makes
    // the text ambiguous and is refused.
    QTest::newRow("lat two commas") << with("--lat", "50,07,55") << QStringLiteral("--lat needs a decimal number");
    QTest::newRow("lat comma and point") << with("--lat", "50,07.5") << QStringLiteral("--lat needs a decimal number");
    QTest::newRow("comma year") << with("--year", "2024,0") << QStringLiteral("--year needs a whole number");
    QTest::newRow("install and output") << ok + QStringList{"--install", "--output", "x.dat"}
                                        << QStringLiteral("--install and --output exclude each other");
    QTest::newRow("check with a place") << ok + QStringList{"--check", "s.dat"}
                                        << QStringLiteral("--check takes no other option");
    QTest::newRow("summer days with a place") << ok + QStringList{"--summer-days"}
                                              << QStringLiteral("--summer-days takes only --zone and --year");
    QTest::newRow("list zones with a year") << QStringList{"--list-zones", "prag", "--year", "2024"}
                                            << QStringLiteral("--list-zones takes no other option");
    // The zone supplies latitude, longitude and offset, so the year is all that is missing.
    QTest::newRow("zone without year") << QStringList{"--zone", "Europe/Prague"} << QStringLiteral("missing --year");
    // A zone must be named exactly; the beginning of a real name is not completed, but the message
    // points to the search option.
    QTest::newRow("unknown zone") << QStringList{"--zone", "Europe/Prag", "--year", "2024"}
                                  << QStringLiteral("unknown time zone \"Europe/Prag\"; --list-zones TEXT");
    // QTimeZone alone would take "Foo" for a POSIX rule of UTC.
    QTest::newRow("zone that is a POSIX rule")
        << QStringList{"--summer-days", "--zone", "Foo", "--year", "2025"} << QStringLiteral("unknown time zone \"Foo\"");
    QTest::newRow("unknown zone, summer days") << QStringList{"--summer-days", "--zone", "Mars/Olympus", "--year", "2025"}
                                               << QStringLiteral("unknown time zone \"Mars/Olympus\"");
}
// clang-format on

void TestAlmanac::argumentErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, hint);
    ScratchDir scratch;

    const Run r = RunTool(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(hint), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("Usage: ombrava-almanac --lat DEGREES")), qPrintable(r.err));
    // Nothing may be written on a faulty command line. FilesIn counts hidden files too, so a
    // leftover temporary file would also show.
    QCOMPARE(FilesIn(scratch.path()), QStringList{});
}

void TestAlmanac::help()
{
    ScratchDir scratch;
    const Run r = RunTool({QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    // The help is matched against fixed phrases on standard output, so rewording one of them in
    // the tool means changing it here as well. On failure the missing phrase is printed.
    for (const char* needle :
         {"--lat", "--lon", "--utc-offset", "--year", "--output", "--force", "\"s.dat\"",
          "29.2. in a year that is not a leap year", "mean of the unrounded times of 28.2.", "0.8333", "standard time",
          "--zone", "--install", "--summer-days", "--list-zones", "--check", "decimal comma",
          "ombrava-almanac --zone Europe/Prague --year 2026 --install"})
        QVERIFY2(r.out.contains(QLatin1String(needle)), needle);
    QCOMPARE(FilesIn(scratch.path()), QStringList{});
}

// clang-format off
void TestAlmanac::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    // Part of the expected message. For the two rows at the equator: a degree of longitude is four
    // minutes of solar time, so 1.828 degrees bring the sunset 7 min 19 s forward and 1.703
    // degrees 6 min 49 s. That puts it 15 seconds before midnight in one row and 15 seconds after
    // it in the other.
    QTest::addColumn<QString>("reason");

    // 70 N: the Sun does not rise in early January.
    QTest::newRow("polar night") << PlaceArgs(70, 25, 1, 2024) << QStringLiteral("on 1.1. there is no sunrise (polar night");
    // 70 S: nor does it set then, so there is no sunrise either.
    QTest::newRow("polar day") << PlaceArgs(-70, 25, 2, 2024) << QStringLiteral("on 1.1. there is no sunrise (polar day");
    // 66 N: whole days and nights until the midnight sun of mid-June (ephem
    // finds the first day without a sunset on the same day).
    QTest::newRow("midnight sun in June")
        << PlaceArgs(66, 15, 1, 2025) << QStringLiteral("on 12.6. there is no sunset (polar day");
    // On the equator the sunset of 1 January 2024 comes at 18:07:04 UTC at
    // 0 E; 1.828 E with the clock at UTC+6 puts it at 23:59:45.
    QTest::newRow("sunset rounds to 24.00") << PlaceArgs(0, 1.828, 6, 2024) << QStringLiteral("on 1.1. the sunset falls in the last");
    // 30 seconds later it belongs to 2 January, and 1 January has none.
    QTest::newRow("sunset after midnight") << PlaceArgs(0, 1.703, 6, 2024) << QStringLiteral("on 1.1. there is no sunset by the clock");
    // Solar noon at 14.4 E falls near 11:02 UTC, which UTC-14 makes 21:02 of
    // the day before: each day's sunset (about 3:09) then comes before its
    // sunrise (15:02).
    QTest::newRow("offset far from the longitude")
        << PlaceArgs(0, 14.4, -14, 2024)
        << QStringLiteral("on 1.1. the sunset (3.09) is not after the sunrise (15.02); the offset UTC-14 probably "
                          "does not fit the longitude 14.4 (whose solar time is about UTC+1)");
    // At 50 N on the meridian of Greenwich with UTC-7 the sunrise comes just
    // before midnight and the sunset near 10:30; winter's short days keep the
    // sunset after the sunrise until the days lengthen in February.
    QTest::newRow("offset far from the longitude, later day")
        << PlaceArgs(50, 0, -7, 2024)
        << QStringLiteral("on 22.2. the sunset (10.29) is not after the sunrise (23.57); the offset UTC-7 probably "
                          "does not fit the longitude 0 (whose solar time is about UTC+0)");
}
// clang-format on

void TestAlmanac::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    ScratchDir scratch;
    const QByteArray old = Cp1250Lines({"old"});
    WriteBytes(scratch.file("s.dat"), old);

    // With --force the existing s.dat is no reason to refuse, so the refusal must come from the
    // almanac itself. The tool has to know that every day can be given before it touches the old
    // file.
    const Run r = RunTool(args + QStringList{"--force"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral("nothing was written")));
    QCOMPARE(ReadBytes(scratch.file("s.dat")), old);
    // No second file may remain, such as a half-written almanac under another name.
    QCOMPARE(FilesIn(scratch.path()), QStringList{"s.dat"});
}

void TestAlmanac::keepsExistingFileWithoutForce()
{
    ScratchDir scratch;
    const QByteArray old = Cp1250Lines({"1.1.", "8.00", "16.00"});
    WriteBytes(scratch.file("s.dat"), old);
    const QStringList prague = PlaceArgs(50.0755, 14.4378, 1, 2024);

    Run r = RunTool(prague);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("s.dat exists; give --force")), qPrintable(r.err));
    QCOMPARE(ReadBytes(scratch.file("s.dat")), old);

    // Another name is written; then --force replaces the old file with the same almanac.
    r = RunTool(prague + QStringList{"--output", "other.dat"});
    QCOMPARE(r.exitCode, 0);
    // Kept as the reference for the forced run below: the same place and year must give the same
    // bytes under either name.
    const QByteArray fresh = ReadBytes(scratch.file("other.dat"));
    // CrLfLines returns an empty list when a line end is wrong, so this one check covers the 1098
    // lines and their CR LF.
    QCOMPARE(CrLfLines(fresh).size(), 366 * 3);

    r = RunTool(prague + QStringList{"--force"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(ReadBytes(scratch.file("s.dat")), fresh);
    QCOMPARE(FilesIn(scratch.path()), (QStringList{"other.dat", "s.dat"}));
}

void TestAlmanac::format_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("year");
    // The first three lines of the file, joined with "|" so that one comparison covers key,
    // sunrise and sunset.
    QTest::addColumn<QByteArray>("firstRecord");

    // First records as ephem gives them too: a one-digit hour, a minute with
    // a leading zero, and a two-digit hour.
    QTest::newRow("Prague 2024") << 50.0755 << 14.4378 << 1.0 << 2024 << QByteArray("1.1.|8.01|16.10");
    QTest::newRow("Prague 2025") << 50.0755 << 14.4378 << 1.0 << 2025 << QByteArray("1.1.|8.01|16.11");
    QTest::newRow("Cape Town 2025") << -33.9 << 18.4 << 2.0 << 2025 << QByteArray("1.1.|5.39|20.01");
}

void TestAlmanac::format()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, offset);
    QFETCH(int, year);
    QFETCH(QByteArray, firstRecord);
    ScratchDir scratch;

    const Run r = RunTool(PlaceArgs(lat, lon, offset, year));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(FilesIn(scratch.path()), QStringList{"s.dat"});
    const QList<QByteArray> lines = CrLfLines(ReadBytes(scratch.file("s.dat")));
    // Has to come before the indexing below: 1098 lines make 366 records, so days[0] to days[60]
    // and the matching keys exist. A failed QCOMPARE leaves the function here.
    QCOMPARE(lines.size(), 366 * 3);
    const std::vector<Day> days = Records(lines);
    QCOMPARE(days[0].key + '|' + days[0].sunrise + '|' + days[0].sunset, firstRecord);

    const QList<QByteArray> keys = AllKeys();
    // Hours run from 0 to 23 without a leading zero, minutes always have two digits: "8.01"
    // matches, "08.01" and "24.00" do not.
    const QRegularExpression time(QStringLiteral("^(1?[0-9]|2[0-3])\\.[0-5][0-9]$"));
    for (std::size_t i = 0; i < days.size(); ++i) {
        // The keys include 29.2. whatever the year, since AllKeys takes its month lengths from the
        // leap year 2024.
        QCOMPARE(days[i].key, keys[qsizetype(i)]);
        QVERIFY2(time.match(QString::fromLatin1(days[i].sunrise)).hasMatch(), days[i].sunrise.constData());
        QVERIFY2(time.match(QString::fromLatin1(days[i].sunset)).hasMatch(), days[i].sunset.constData());
        // Minutes gives -1 for text it cannot split into two parts, so the pattern is checked
        // first and the comparison works on real times.
        QVERIFY(Minutes(days[i].sunrise) < Minutes(days[i].sunset));
    }

    // 29.2. (record 60) of a common year lies between 28.2. and 1.3.
    if (!IsLeapYear(year)) {
        for (auto field : {&Day::sunrise, &Day::sunset}) {
            // January has 31 days, so 28.2. is the 59th record and has index 58; 29.2. and 1.3.
            // follow at 59 and 60.
            const int before = Minutes(days[58].*field), mid = Minutes(days[59].*field),
                      after = Minutes(days[60].*field);
            // Times may rise or fall from one day to the next: at the end of February the sunrise
            // gets earlier in Prague and later in Cape Town.
            QVERIFY(std::min(before, after) <= mid && mid <= std::max(before, after));
            // Allows one minute between the middle time and the mean of its neighbours, doubled on
            // both sides to stay with whole numbers. The tool averages unrounded times, so
            // rounding can shift the written time and the mean of the written neighbours by half a
            // minute each.
            QVERIFY(std::abs(2 * mid - before - after) <= 2);
        }
    }
}

void TestAlmanac::sampleAlmanacIsPragueOfThisTool()
{
    ScratchDir scratch;
    const Run r = RunTool(PlaceArgs(50.0755, 14.4378, 1, 2024));
    QCOMPARE(r.exitCode, 0);
    const QByteArray sample = ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat"));
    // Makes sure the sample was really read, so that two empty arrays cannot pass as equal. Any
    // change to the tool's arithmetic or format that alters a byte shows below, and the sample
    // then has to be made anew.
    QVERIFY(!sample.isEmpty());
    QCOMPARE(ReadBytes(scratch.file("s.dat")), sample);
}

// clang-format off
void TestAlmanac::sameAlmanac_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("sameAs");
    // Everything the tool writes to standard error; an empty string means it must stay silent.
    // West and south are printed with a letter instead of a minus sign, so -74.0064 appears as
    // 74.0064 W.
    QTest::addColumn<QString>("said");

    // The zone table gives degrees and minutes: 50 + 5/60 = 50.0833 and 14 + 26/60 = 14.4333. This
    // is not quite the 50.0755 and 14.4378 of the next row.
    const QStringList prague = PlaceArgs(50.0833, 14.4333, 1, 2024);
    QTest::newRow("decimal comma") << QStringList{"--lat", "50,0755", "--lon", "+14,4378", "--utc-offset", "1,0",
                                                  "--year", "2024"}
                                   << PlaceArgs(50.0755, 14.4378, 1, 2024) << QString();
    QTest::newRow("decimal comma, fraction of an hour")
        << QStringList{"--lat=28,6", "--lon=77,2", "--utc-offset=5,5", "--year=2024"} << PlaceArgs(28.6, 77.2, 5.5, 2024)
        << QString();
    // zone1970.tab: "CZ,SK  +5005+01426  Europe/Prague" (50 deg 05', 14 deg 26').
    QTest::newRow("zone") << QStringList{"--zone", "Europe/Prague", "--year", "2024"} << prague
                          << QStringLiteral("Europe/Prague: 50.0833 N, 14.4333 E, UTC+1\n");
    // "+404251-0740023" to the arc second; standard time UTC-5.
    QTest::newRow("zone west") << QStringList{"--zone", "America/New_York", "--year", "2025"}
                               << PlaceArgs(40.7142, -74.0064, -5, 2025)
                               << QStringLiteral("America/New_York: 40.7142 N, 74.0064 W, UTC-5\n");
    // South and a half hour: "-3455+13835", UTC+9:30.
    QTest::newRow("zone south") << QStringList{"--zone", "Australia/Adelaide", "--year", "2025"}
                                << PlaceArgs(-34.9167, 138.5833, 9.5, 2025)
                                << QStringLiteral("Australia/Adelaide: 34.9167 S, 138.5833 E, UTC+9:30\n");
    // Only in zone.tab, which keeps the merged zone's own city: "+4809+01707".
    QTest::newRow("zone of zone.tab") << QStringList{"--zone", "Europe/Bratislava", "--year", "2024"}
                                      << PlaceArgs(48.15, 17.1167, 1, 2024)
                                      << QStringLiteral("Europe/Bratislava: 48.1500 N, 17.1167 E, UTC+1\n");
    // Ireland's rules call the summer "standard" time; the almanac takes the winter.
    QTest::newRow("zone with winter as its summer time")
        << QStringList{"--zone", "Europe/Dublin", "--year", "2024"} << PlaceArgs(53.3333, -6.25, 0, 2024)
        << QStringLiteral("Europe/Dublin: 53.3333 N, 6.2500 W, UTC+0\n");
    // Latitude and offset come from the options and the longitude still from the zone. The line on
    // standard error shows the values in use, not those of the table.
    QTest::newRow("options over the zone")
        << QStringList{"--zone", "Europe/Prague", "--year", "2024", "--lat", "49,2", "--utc-offset", "2"}
        << PlaceArgs(49.2, 14.4333, 2, 2024) << QStringLiteral("Europe/Prague: 49.2000 N, 14.4333 E, UTC+2\n");
}
// clang-format on

// Two ways of giving the same place write the same bytes.
void TestAlmanac::sameAlmanac()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, sameAs);
    QFETCH(QString, said);
    ScratchDir scratch;

    // The reference run gets another file name, so s.dat is still free for the second run and no
    // --force is needed.
    Run r = RunTool(sameAs + QStringList{"--output", "expected.dat"});
    QCOMPARE(r.exitCode, 0);
    r = RunTool(args);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, said);
    const QByteArray written = ReadBytes(scratch.file("s.dat"));
    // Two equal files could both be empty or damaged, so the written one must first prove to be a
    // complete almanac.
    QCOMPARE(CrLfLines(written).size(), 366 * 3);
    QCOMPARE(written, ReadBytes(scratch.file("expected.dat")));
}

// All places lie between 60 S and 60 N, where the Sun rises and sets on every day of the year. The
// rows mix both hemispheres, east and west, leap and common years.
void TestAlmanac::accuracyAgainstEphem_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("year");

    QTest::newRow("Prague 2024") << 50.0755 << 14.4378 << 1.0 << 2024;
    QTest::newRow("0 N 0 E 2024") << 0.0 << 0.0 << 0.0 << 2024;
    QTest::newRow("Cape Town 2025") << -33.9 << 18.4 << 2.0 << 2025;
    QTest::newRow("Helsinki 60 N 2024") << 60.0 << 24.94 << 2.0 << 2024;
    QTest::newRow("45 S 2025") << -45.0 << 170.5 << 12.0 << 2025;
    // An offset with half an hour, which would reveal a tool that counts in whole hours.
    QTest::newRow("Delhi 2024") << 28.6 << 77.2 << 5.5 << 2024;
    QTest::newRow("60 S west 2024") << -60.0 << -60.0 << -4.0 << 2024;
    QTest::newRow("New York 2025") << 40.7 << -74.0 << -5.0 << 2025;
}

void TestAlmanac::accuracyAgainstEphem()
{
    if (!HaveEphem())
        QSKIP("python3-ephem is not installed (/usr/bin/python3 cannot import ephem)");
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, offset);
    QFETCH(int, year);
    ScratchDir scratch;

    QProcess ephem;
    // Elements 1, 3, 5 and 7 are the values behind the four options, in the order in which the
    // script reads its arguments. Both programs thus get the same text for each number. PyEphem
    // takes a text as degrees but a float as radians, so latitude and longitude must stay text.
    const QStringList place = PlaceArgs(lat, lon, offset, year);
    ephem.start(QString::fromLatin1(kPython),
                {QStringLiteral("-c"), QString::fromLatin1(kEphemScript), place[1], place[3], place[5], place[7]});
    QVERIFY(ephem.waitForFinished(120000));
    QCOMPARE(ephem.exitCode(), 0);
    // Without trimmed() the final newline would add an empty entry and the count below would be
    // one too high.
    const QList<QByteArray> reference = ephem.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(reference.size(), IsLeapYear(year) ? 366 : 365);

    const Run r = RunTool(place);
    QCOMPARE(r.exitCode, 0);
    std::vector<Day> days = Records(CrLfLines(ReadBytes(scratch.file("s.dat"))));
    QCOMPARE(days.size(), std::size_t(366));
    // The reference holds real days only, while the almanac has 29.2. in any year. Once index 59
    // is gone, both lists have 365 entries and the same index means the same day.
    if (!IsLeapYear(year))
        days.erase(days.begin() + 59);  // 29.2. of a common year is no day of that year

    int compared = 0, equal = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const QList<QByteArray> ref = reference[qsizetype(i)].split(' ');
        // Guards the pairing by index: if the lists were shifted by a day, the times could still
        // agree within a minute and hide it.
        QCOMPARE(ref[0], days[i].key);
        const int mine[2] = {Minutes(days[i].sunrise), Minutes(days[i].sunset)};
        for (int k = 0; k < 2; ++k) {
            // The key is element 0 of the line, so k = 0 picks the sunrise at 1 and k = 1 the
            // sunset at 2, in the same order as in `mine`.
            const int theirs = ref[k + 1].toInt();
            // Both sides round to whole minutes, so a difference of a second or so can become a
            // full minute: 481.49 gives 481 and 481.51 gives 482.
            QVERIFY2(std::abs(mine[k] - theirs) <= 1,
                     qPrintable(QStringLiteral("%1 %2: %3 against %4 minutes")
                                    .arg(QString::fromLatin1(days[i].key), k ? "sunset" : "sunrise")
                                    .arg(mine[k])
                                    .arg(theirs)));
            ++compared;
            equal += mine[k] == theirs;
        }
    }
    // The one-minute tolerance alone would also accept a constant error of a minute, so at least
    // 98 % must agree exactly. Of the 732 times of a leap year 718 must be equal, which leaves
    // room for 14 that differ.
    QVERIFY2(equal * 100 >= compared * 98,
             qPrintable(QStringLiteral("%1 of %2 minutes equal").arg(equal).arg(compared)));
}

// The guiless main creates a QCoreApplication, enough for QProcess, and needs no display. The moc
// output is included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestAlmanac)
#include "test_almanac.moc"
