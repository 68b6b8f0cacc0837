// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The schedule writers "t.txt" and "t1.txt", byte for byte.

#include <QDir>
#include <QFile>
#include <QtTest>

#include <optional>
#include <string>
#include <vector>

#include "FileFaults.h"
#include "ScheduleFixtures.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "state/Schedules.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"

using Lines = std::vector<std::string>;

namespace {

// Sunrise 6:59, next sunrise in hour 6, a Thursday.
// clang-format off
const Lines Minute59Tattvas = {
    "JUPITER PRITHIVI Akaša:       6:59 ",
    "JUPITER PRITHIVI Wayu:        7:23 ",
    "JUPITER PRITHIVI Tejas:       7:47 ",
    "JUPITER PRITHIVI Prithivi:    8:11 ",
    "JUPITER PRITHIVI Apas:        8:35 ",
    "JUPITER PRITHIVI Akaša:       8:59 ",
    "JUPITER PRITHIVI Wayu:        9:23 ",
    "JUPITER PRITHIVI Tejas:       9:47 ",
    "JUPITER PRITHIVI Prithivi:    10:11",
    "JUPITER PRITHIVI Apas:        10:35",
    "JUPITER PRITHIVI Akaša:       10:59",
    "JUPITER PRITHIVI Wayu:        11:23",
    "JUPITER PRITHIVI Tejas:       11:47",
    "JUPITER PRITHIVI Prithivi:    12:11",
    "JUPITER PRITHIVI Apas:        12:35",
    "JUPITER PRITHIVI Akaša:       12:59",
    "JUPITER PRITHIVI Wayu:        13:23",
    "JUPITER PRITHIVI Tejas:       13:47",
    "JUPITER PRITHIVI Prithivi:    14:11",
    "JUPITER PRITHIVI Apas:        14:35",
    "JUPITER PRITHIVI Akaša:       14:59",
    "JUPITER PRITHIVI Wayu:        15:23",
    "JUPITER PRITHIVI Tejas:       15:47",
    "JUPITER PRITHIVI Prithivi:    16:11",
    "JUPITER PRITHIVI Apas:        16:35",
    "JUPITER PRITHIVI Akaša:       16:59",
    "JUPITER PRITHIVI Wayu:        17:23",
    "JUPITER PRITHIVI Tejas:       17:47",
    "JUPITER PRITHIVI Prithivi:    18:11",
    "JUPITER PRITHIVI Apas:        18:35",
    "JUPITER PRITHIVI Akaša:       18:59",
    "JUPITER PRITHIVI Wayu:        19:23",
    "JUPITER PRITHIVI Tejas:       19:47",
    "JUPITER PRITHIVI Prithivi:    20:11",
    "JUPITER PRITHIVI Apas:        20:35",
    "JUPITER PRITHIVI Akaša:       20:59",
    "JUPITER PRITHIVI Wayu:        21:23",
    "JUPITER PRITHIVI Tejas:       21:47",
    "JUPITER PRITHIVI Prithivi:    22:11",
    "JUPITER PRITHIVI Apas:        22:35",
    "JUPITER PRITHIVI Akaša:       22:59",
    "JUPITER PRITHIVI Wayu:        23:23",
    "JUPITER PRITHIVI Tejas:       23:47",
    "JUPITER PRITHIVI Prithivi:    0:11 ",
    "JUPITER PRITHIVI Apas:        0:35 ",
    "JUPITER PRITHIVI Akaša:       0:59 ",
    "JUPITER PRITHIVI Wayu:        1:23 ",
    "JUPITER PRITHIVI Tejas:       1:47 ",
    "JUPITER PRITHIVI Prithivi:    2:11 ",
    "JUPITER PRITHIVI Apas:        2:35 ",
    "JUPITER PRITHIVI Akaša:       2:59 ",
    "JUPITER PRITHIVI Wayu:        3:23 ",
    "JUPITER PRITHIVI Tejas:       3:47 ",
    "JUPITER PRITHIVI Prithivi:    4:11 ",
    "JUPITER PRITHIVI Apas:        4:35 ",
    "JUPITER PRITHIVI Akaša:       4:59 ",
    "JUPITER PRITHIVI Wayu:        5:23 ",
    "JUPITER PRITHIVI Tejas:       5:47 ",
    "JUPITER PRITHIVI Prithivi:    6:11 ",
    "JUPITER PRITHIVI Apas:        6:35 ",
};
// clang-format on

// Sunrise 7:05 standard time with summer time, next sunrise in hour 7, a Monday.
// clang-format off
const Lines SummerTattvas = {
    "MĚSÍC   APAS     Akaša:       8:05 ",
    "MĚSÍC   APAS     Wayu:        8:29 ",
    "MĚSÍC   APAS     Tejas:       8:53 ",
    "MĚSÍC   APAS     Prithivi:    9:17 ",
    "MĚSÍC   APAS     Apas:        9:41 ",
    "MĚSÍC   APAS     Akaša:       10:05",
    "MĚSÍC   APAS     Wayu:        10:29",
    "MĚSÍC   APAS     Tejas:       10:53",
    "MĚSÍC   APAS     Prithivi:    11:17",
    "MĚSÍC   APAS     Apas:        11:41",
    "MĚSÍC   APAS     Akaša:       12:05",
    "MĚSÍC   APAS     Wayu:        12:29",
    "MĚSÍC   APAS     Tejas:       12:53",
    "MĚSÍC   APAS     Prithivi:    13:17",
    "MĚSÍC   APAS     Apas:        13:41",
    "MĚSÍC   APAS     Akaša:       14:05",
    "MĚSÍC   APAS     Wayu:        14:29",
    "MĚSÍC   APAS     Tejas:       14:53",
    "MĚSÍC   APAS     Prithivi:    15:17",
    "MĚSÍC   APAS     Apas:        15:41",
    "MĚSÍC   APAS     Akaša:       16:05",
    "MĚSÍC   APAS     Wayu:        16:29",
    "MĚSÍC   APAS     Tejas:       16:53",
    "MĚSÍC   APAS     Prithivi:    17:17",
    "MĚSÍC   APAS     Apas:        17:41",
    "MĚSÍC   APAS     Akaša:       18:05",
    "MĚSÍC   APAS     Wayu:        18:29",
    "MĚSÍC   APAS     Tejas:       18:53",
    "MĚSÍC   APAS     Prithivi:    19:17",
    "MĚSÍC   APAS     Apas:        19:41",
    "MĚSÍC   APAS     Akaša:       20:05",
    "MĚSÍC   APAS     Wayu:        20:29",
    "MĚSÍC   APAS     Tejas:       20:53",
    "MĚSÍC   APAS     Prithivi:    21:17",
    "MĚSÍC   APAS     Apas:        21:41",
    "MĚSÍC   APAS     Akaša:       22:05",
    "MĚSÍC   APAS     Wayu:        22:29",
    "MĚSÍC   APAS     Tejas:       22:53",
    "MĚSÍC   APAS     Prithivi:    23:17",
    "MĚSÍC   APAS     Apas:        23:41",
    "MĚSÍC   APAS     Akaša:       0:05 ",
    "MĚSÍC   APAS     Wayu:        0:29 ",
    "MĚSÍC   APAS     Tejas:       0:53 ",
    "MĚSÍC   APAS     Prithivi:    1:17 ",
    "MĚSÍC   APAS     Apas:        1:41 ",
    "MĚSÍC   APAS     Akaša:       2:05 ",
    "MĚSÍC   APAS     Wayu:        2:29 ",
    "MĚSÍC   APAS     Tejas:       2:53 ",
    "MĚSÍC   APAS     Prithivi:    3:17 ",
    "MĚSÍC   APAS     Apas:        3:41 ",
    "MĚSÍC   APAS     Akaša:       4:05 ",
    "MĚSÍC   APAS     Wayu:        4:29 ",
    "MĚSÍC   APAS     Tejas:       4:53 ",
    "MĚSÍC   APAS     Prithivi:    5:17 ",
    "MĚSÍC   APAS     Apas:        5:41 ",
    "MĚSÍC   APAS     Akaša:       6:05 ",
    "MĚSÍC   APAS     Wayu:        6:29 ",
    "MĚSÍC   APAS     Tejas:       6:53 ",
    "MĚSÍC   APAS     Prithivi:    7:17 ",
    "MĚSÍC   APAS     Apas:        7:41 ",
};
// clang-format on

// The worked planetary hours with the sunset at 16:10: the twelfth day hour
// absorbs the difference. The first twelve hours are the worked example's;
// every hour from the twelfth day hour on ends five minutes later.
// clang-format off
const Lines Sunset1610Planets = [] {
    // The later sunset moves no start before it, so the first twelve lines serve unchanged: the
    // twelfth day hour still begins at 7:05 + 11 * 45 minutes = 15:20 and now lasts 50 minutes.
    // The lambda runs during static initialisation, so WorkedPlanets must be constructed by then
    // and hold at least twelve lines.
    Lines lines(WorkedPlanets.begin(), WorkedPlanets.begin() + 12);
    // The night hours count from the sunset in steps of 75 minutes: 16:10, 17:25 and so on to
    // 16:10 + 11 * 75 minutes = 5:55 the next morning. Hours below ten carry a trailing space,
    // which keeps the time five characters wide.
    lines.insert(lines.end(), {
        "Jupiter: 16:10",
        "Mars:    17:25",
        "Slunce:  18:40",
        "Venuše:  19:55",
        "Merkur:  21:10",
        "Měsíc:   22:25",
        "Saturn:  23:40",
        "Jupiter: 0:55 ",
        "Mars:    2:10 ",
        "Slunce:  3:25 ",
        "Venuše:  4:40 ",
        "Merkur:  5:55 ",
    });
    return lines;
}();
// clang-format on

// The worked example under summer time (SunsetHour already 17).
// clang-format off
const Lines SummerPlanets = {
    "Slunce:  8:05 ",
    "Venuše:  8:50 ",
    "Merkur:  9:35 ",
    "Měsíc:   10:20",
    "Saturn:  11:05",
    "Jupiter: 11:50",
    "Mars:    12:35",
    "Slunce:  13:20",
    "Venuše:  14:05",
    "Merkur:  14:50",
    "Měsíc:   15:35",
    "Saturn:  16:20",
    "Jupiter: 17:05",
    "Mars:    18:20",
    "Slunce:  19:35",
    "Venuše:  20:50",
    "Merkur:  22:05",
    "Měsíc:   23:20",
    "Saturn:  0:35 ",
    "Jupiter: 1:50 ",
    "Mars:    3:05 ",
    "Slunce:  4:20 ",
    "Venuše:  5:35 ",
    "Merkur:  6:50 ",
};
// clang-format on

Lines Repeat(const Lines& lines, std::size_t fullCopies, std::size_t extra)
{
    // The result is fullCopies whole copies followed by the first extra lines, so extra must not
    // exceed the number of lines. With the 60 lines of the worked day, (1, 5) gives 65 lines, (0,
    // 45) gives 45 and (2, 5) gives 125.
    Lines out;
    for (std::size_t k = 0; k < fullCopies; ++k)
        out.insert(out.end(), lines.begin(), lines.end());
    out.insert(out.end(), lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(extra));
    return out;
}

// Puts the writer's whole input into the world's variables, because WriteTattvaSchedule takes no
// arguments. The sunrise is given in standard time even when summer is true; the writer adds the
// hour.
void SetTattvaDay(const char* ruler, const char* sunriseHour, const char* sunriseMinute, const char* nextHour,
                  bool summer)
{
    // The ruler text heads each line of the file, so it has to be in the file's encoding, with its
    // padding to 17 characters. The other texts are plain digits and need no conversion.
    DayRulerText = ToCp1250(ruler);
    SunriseHourText = sunriseHour;
    SunriseMinuteText = sunriseMinute;
    NextSunriseHourText = nextHour;
    SummerTime = summer;
}

// Puts a Sunday into the variables that WritePlanetaryHours reads. The two hour lengths are in
// minutes. Under summer time the caller moves the sunset hour on itself, while the sunrise stays
// in standard time.
void SetPlanetDay(const char* sunriseHour, const char* sunriseMinute, int sunsetHour, int sunsetMinute,
                  const char* dayHour, const char* nightHour, bool summer)
{
    // The ruler decides the planet of the first hour, so the schedules written from this day begin
    // with Slunce. The text is plain ASCII and needs no conversion to CP1250.
    DayRulerText = "SLUNCE  TEJAS    ";
    SunriseHourText = sunriseHour;
    SunriseMinuteText = sunriseMinute;
    SunsetHour = static_cast<std::uint16_t>(sunsetHour);
    SunsetMinute = static_cast<std::uint16_t>(sunsetMinute);
    DayHourText = dayHour;
    NightHourText = nightHour;
    SummerTime = summer;
}

// Line n (from 1) of a CR LF file, without its line end.
QByteArray LineOf(const QByteArray& bytes, int n) { return bytes.split('\n').value(n - 1).chopped(1); }

}  // namespace

// Checks both schedule writers and the small steps that name the planets and fold the hours. The
// code under test works on shared variables, so a test first fills them, then calls the writer,
// then compares the file or the label left behind. A slot ending in _data supplies the rows for
// the slot of the same name.
class TestSchedules : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so no row sees the variables that an earlier one
    // set. emplace destroys the old world before it builds the new one, so two never overlap.
    void init() { world_.emplace(); }

    void tattvaSchedule_data();
    void tattvaSchedule();
    void tattvaFileThatCannotBeWritten_data();
    void tattvaFileThatCannotBeWritten();

    void planetSchedule_data();
    void planetSchedule();
    void planetHoursFoldPastMidnight();
    void planetFileThatCannotBeWritten();
    void firstPlanet_data();
    void firstPlanet();
    void nextPlanetRunsTheCycle();
    void wrapHour_data();
    void wrapHour();

private:
    // Optional so that the world can be built anew for each row instead of once with the test
    // object.
    std::optional<TestWorld> world_;
};

// clang-format off
void TestSchedules::tattvaSchedule_data()
{
    QTest::addColumn<QString>("ruler");
    QTest::addColumn<QString>("sunriseHour");
    QTest::addColumn<QString>("sunriseMinute");
    // The hour of the next sunrise decides where the file ends; the rows below change it to get
    // shorter and longer files.
    QTest::addColumn<QString>("nextHour");
    QTest::addColumn<bool>("summer");
    QTest::addColumn<QByteArray>("expected");

    const QString sunday = QStringLiteral("SLUNCE  TEJAS    ");
    // One round of five tattvas at 24 minutes each takes two hours, so twelve rounds, or 60 lines,
    // fill the day from one sunrise to the next.
    QTest::newRow("worked example, 60 lines") << sunday << "7" << "05" << "7" << false << Cp1250Lines(WorkedTattvas);
    // The very first step crosses an hour: 6:59 + 24 minutes must come out as 7:23.
    QTest::newRow("first minute 59") << QStringLiteral("JUPITER PRITHIVI ") << "6" << "59" << "6" << false
                                     << Cp1250Lines(Minute59Tattvas);
    // The written times move on by one hour, from 7:05 to 8:05, but the next sunrise hour stays at
    // 7 and the file still has 60 lines, the last at 7:41.
    QTest::newRow("summer time") << QStringLiteral("MĚSÍC   APAS     ") << "7" << "05" << "7" << true
                                 << Cp1250Lines(SummerTattvas);
    // The hour is written as a number, so "07" must give the same bytes as "7".
    QTest::newRow("leading zero in the hour text") << sunday << "07" << "05" << "07" << false
                                                   << Cp1250Lines(WorkedTattvas);
    // The next morning's cycle at 7:05 is written again (7 < 8).
    QTest::newRow("later next-sunrise hour, 65 lines") << sunday << "7" << "05" << "8" << false
                                                       << Cp1250Lines(Repeat(WorkedTattvas, 1, 5));
    // An end hour of 0 ends the file with the cycle that passes midnight.
    QTest::newRow("empty next-sunrise hour, 45 lines") << sunday << "7" << "05" << "" << false
                                                       << Cp1250Lines(Repeat(WorkedTattvas, 0, 45));
    // Never satisfied: 25 cycles.
    QTest::newRow("end hour above 23, 125 lines") << sunday << "7" << "05" << "24" << false
                                                  << Cp1250Lines(Repeat(WorkedTattvas, 2, 5));
}
// clang-format on

void TestSchedules::tattvaSchedule()
{
    QFETCH(QString, ruler);
    QFETCH(QString, sunriseHour);
    QFETCH(QString, sunriseMinute);
    QFETCH(QString, nextHour);
    QFETCH(bool, summer);
    // The expected bytes end with a line end, so splitting them at the line feeds leaves an empty
    // last piece. With 60 line feeds the last real line is piece 59, and chopping one byte removes
    // its carriage return.
    QFETCH(QByteArray, expected);

    ScratchDir scratch;
    // A line takes 35 characters and CR LF, so even the longest row, 125 lines, needs 4625 bytes.
    // The 5000 bytes of filler would show behind it if the old file were not cut.
    WriteBytes(scratch.file("t.txt"), QByteArray(5000, 'x'));  // an older, longer file is replaced whole
    // The byte arrays behind these pointers live until the end of this call and no longer.
    SetTattvaDay(ruler.toUtf8().constData(), sunriseHour.toUtf8().constData(), sunriseMinute.toUtf8().constData(),
                 nextHour.toUtf8().constData(), summer);

    QVERIFY(WriteTattvaSchedule());
    QCOMPARE(ReadBytes(scratch.file("t.txt")), expected);
    // LineBuffer is left with the last line written.
    QCOMPARE(QByteArray::fromStdString(LineBuffer.Str()),
             expected.split('\n').value(expected.count('\n') - 1).chopped(1));
}

void TestSchedules::tattvaFileThatCannotBeWritten_data()
{
    QTest::addColumn<bool>("fullDevice");
    // The first row fails when the file is opened, the second after writing has begun; the writer
    // has to report both.
    QTest::newRow("cannot be created") << false;
    QTest::newRow("disk full while writing") << true;
}

void TestSchedules::tattvaFileThatCannotBeWritten()
{
    QFETCH(bool, fullDevice);
    ScratchDir scratch;
    // Declared after the scratch folder, so the fault lasts through the write and ends before the
    // folder goes.
    std::optional<FaultyDisk> full;
    if (fullDevice) {
        full.emplace("t.txt", 10);
    } else {
        // A folder that already has the file's name keeps the writer from opening a file there.
        QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("t.txt")));
    }
    // These are the values of the worked example, which succeeds in tattvaSchedule, so a failure
    // here comes from the disk and not from the day.
    SetTattvaDay("SLUNCE  TEJAS    ", "7", "05", "7", false);
    QVERIFY(!WriteTattvaSchedule());
}

// clang-format off
void TestSchedules::planetSchedule_data()
{
    QTest::addColumn<QString>("sunriseHour");
    QTest::addColumn<QString>("sunriseMinute");
    QTest::addColumn<int>("sunsetHour");
    QTest::addColumn<int>("sunsetMinute");
    QTest::addColumn<QString>("dayHour");
    QTest::addColumn<QString>("nightHour");
    QTest::addColumn<bool>("summer");
    QTest::addColumn<QByteArray>("expected");

    // The lengths fit exactly: 12 * 45 minutes lead from 7:05 to 16:05, and 12 * 75 minutes lead
    // back to 7:05.
    QTest::newRow("worked example") << "7" << "05" << 16 << 5 << "45" << "75" << false << Cp1250Lines(WorkedPlanets);
    // The day hour stays at 45 minutes, so adding twelve of them reaches only 16:05. The
    // thirteenth line can read 16:10 only if it is taken from the sunset itself.
    QTest::newRow("sunset 16:10") << "7" << "05" << 16 << 10 << "45" << "75" << false
                                  << Cp1250Lines(Sunset1610Planets);
    // Sunrise 7:05 is written as 8:05, but sunset 17:05 stays 17:05: the writer must not add the
    // summer hour to the sunset a second time.
    QTest::newRow("summer time") << "7" << "05" << 17 << 5 << "45" << "75" << true << Cp1250Lines(SummerPlanets);
}
// clang-format on

void TestSchedules::planetSchedule()
{
    QFETCH(QString, sunriseHour);
    QFETCH(QString, sunriseMinute);
    QFETCH(int, sunsetHour);
    QFETCH(int, sunsetMinute);
    QFETCH(QString, dayHour);
    QFETCH(QString, nightHour);
    QFETCH(bool, summer);
    QFETCH(QByteArray, expected);

    ScratchDir scratch;
    // The 24 lines of 16 bytes need 384 bytes, so leftovers of this longer file would show in the
    // comparison.
    WriteBytes(scratch.file("t1.txt"), QByteArray(1000, 'x'));
    SetPlanetDay(sunriseHour.toUtf8().constData(), sunriseMinute.toUtf8().constData(), sunsetHour, sunsetMinute,
                 dayHour.toUtf8().constData(), nightHour.toUtf8().constData(), summer);

    QVERIFY(WritePlanetaryHours());
    QCOMPARE(ReadBytes(scratch.file("t1.txt")), expected);
    // The planet of a 25th hour is left behind.
    QCOMPARE(PlanetLabel.Str(), "Měsíc:   "_cp);
}

void TestSchedules::planetHoursFoldPastMidnight()
{
    ScratchDir scratch;
    // Sunrise 6:59 with a 46-minute day hour; a sunset at 23:59 puts the
    // second night hour at 25:14, which is written as 1:14.
    SetPlanetDay("6", "59", 23, 59, "46", "75", false);
    QVERIFY(WritePlanetaryHours());
    const QByteArray bytes = ReadBytes(scratch.file("t1.txt"));
    QCOMPARE(bytes.count("\r\n"), 24);
    QCOMPARE(LineOf(bytes, 1), QByteArray("Slunce:  6:59 "));
    // 59 + 46 = 105 minutes, so the minutes carry once into the hour: 7:45.
    QCOMPARE(LineOf(bytes, 2), QByteArray::fromStdString("Venuše:  7:45 "_cp));
    QCOMPARE(LineOf(bytes, 3), QByteArray("Merkur:  8:31 "));
    QCOMPARE(LineOf(bytes, 4), QByteArray::fromStdString("Měsíc:   9:17 "_cp));
    // Twelve day hours of 46 minutes would end at 16:11; the first night hour starts at the sunset
    // regardless.
    QCOMPARE(LineOf(bytes, 13), QByteArray("Jupiter: 23:59"));
    QCOMPARE(LineOf(bytes, 14), QByteArray("Mars:    1:14 "));
    // The count goes on from the folded time: 1:14 + 75 minutes = 2:29.
    QCOMPARE(LineOf(bytes, 15), QByteArray("Slunce:  2:29 "));
}

void TestSchedules::planetFileThatCannotBeWritten()
{
    ScratchDir scratch;
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("t1.txt")));
    // The worked example again, so only the blocked file name can make the writer fail.
    SetPlanetDay("7", "05", 16, 5, "45", "75", false);
    QVERIFY(!WritePlanetaryHours());
}

// clang-format off
void TestSchedules::firstPlanet_data()
{
    QTest::addColumn<QString>("ruler");
    QTest::addColumn<QString>("first");
    QTest::newRow("Sunday") << "SLUNCE  TEJAS    " << "Slunce:  ";
    QTest::newRow("Monday") << "MĚSÍC   APAS     " << "Měsíc:   ";
    QTest::newRow("Tuesday") << "MARS    TEJAS    " << "Mars:    ";
    QTest::newRow("Wednesday") << "MERKUR  WAYU     " << "Merkur:  ";
    QTest::newRow("Thursday") << "JUPITER PRITHIVI " << "Jupiter: ";
    QTest::newRow("Friday") << "VENUŠE  APAS     " << "Venuše:  ";
    QTest::newRow("Saturday") << "SATURN  AKÁŠA    " << "Saturn:  ";
    // The whole text counts: without its trailing spaces it names no day.
    QTest::newRow("unknown ruler leaves the label") << "SLUNCE  TEJAS" << "Mars:    ";
}
// clang-format on

void TestSchedules::firstPlanet()
{
    QFETCH(QString, ruler);
    QFETCH(QString, first);
    // A known label is set first, so that the row with the unknown ruler can show it was left
    // alone.
    PlanetLabel = "Mars:    ";
    DayRulerText = ToCp1250(ruler.toStdString());
    FirstPlanet();
    QCOMPARE(PlanetLabel.Str(), ToCp1250(first.toStdString()));
}

void TestSchedules::nextPlanetRunsTheCycle()
{
    // Slunce stands at both ends, so the seven steps include the one from Mars back to the start.
    // The 24 steps of a whole schedule are three rounds and three steps more, which is why
    // planetSchedule finds Měsíc at the end.
    const Lines cycle = {
        "Slunce:  ", "Venuše:  ", "Merkur:  ", "Měsíc:   ", "Saturn:  ", "Jupiter: ", "Mars:    ", "Slunce:  "};
    PlanetLabel = ToCp1250(cycle.front());
    // Each call starts from the label the previous one left, so the order of the list matters.
    for (std::size_t k = 1; k < cycle.size(); ++k) {
        NextPlanet();
        QCOMPARE(PlanetLabel.Str(), ToCp1250(cycle[k]));
    }
    PlanetLabel = "Mars";  // not one of the seven labels
    NextPlanet();
    QCOMPARE(PlanetLabel.Str(), std::string("Mars"));
}

void TestSchedules::wrapHour_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("wrapped");
    QTest::newRow("23") << 23 << 23;
    QTest::newRow("24") << 24 << 0;
    QTest::newRow("25") << 25 << 1;
    QTest::newRow("26") << 26 << 2;
    // The fold covers 24 to 26 and is no general remainder: 27 comes back as 27, not as 3.
    QTest::newRow("27") << 27 << 27;
}

void TestSchedules::wrapHour()
{
    QFETCH(int, hour);
    QFETCH(int, wrapped);
    // The argument is changed in place, so the fetched local is itself the result.
    WrapHour(hour);
    QCOMPARE(hour, wrapped);
}

// The guiless main makes no GUI application, so these tests run without a display.
QTEST_GUILESS_MAIN(TestSchedules)
#include "test_schedules.moc"
