// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The minute table's rows: the clock from the first minute, the minute key,
// and the schedule lines that begin at each minute. The day files, "t2.txt"
// and the answer of what is in force all take their rows from it.

#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "ScheduleFixtures.h"
#include "state/MinuteTable.h"
#include "text/Cp1250.h"

namespace {

constexpr int TattvaColumn = 31;
constexpr int PlanetColumn = 10;

// The key of row `row` (0: the first) of a table from hour:minute.
std::string KeyOfRow(int hour, int minute, int row)
{
    const HeldSchedules::Schedule none({}, TattvaColumn);
    MinuteTable table(none, none, hour, minute);
    std::string key;
    for (int i = 0; i <= row; ++i)
        key = table.Next().key;
    return key;
}

// The lines as the schedule files hold them, one byte a character.
std::vector<std::string> Cp1250(const std::vector<std::string>& utf8)
{
    std::vector<std::string> lines;
    for (const std::string& line : utf8)
        lines.push_back(ToCp1250(line));
    return lines;
}

}  // namespace

class TestMinuteTable : public QObject {
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void rowsOfTheWorkedDay();
    void aKeyInsideALongerTimeIsNotFound();
};

void TestMinuteTable::keys_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    // clang-format off
    QTest::newRow("the first row")         << 7  << 5  << 0    << "7:05";
    QTest::newRow("a minute on")           << 7  << 5  << 1    << "7:06";
    QTest::newRow("into the next hour")    << 7  << 59 << 1    << "8:00";
    QTest::newRow("two-digit hour")        << 13 << 45 << 0    << "13:45";
    QTest::newRow("midnight")              << 23 << 59 << 1    << "0:00";
    QTest::newRow("hour 24 at the start")  << 24 << 10 << 0    << "0:10";
    QTest::newRow("the last row")          << 7  << 5  << 1434 << "6:59";
    // A sunrise minute past 59 never wraps; the key keeps its first two digits.
    QTest::newRow("minute 61")             << 7  << 61 << 0    << "7:61";
    QTest::newRow("minute 100")            << 7  << 61 << 39   << "7:10";
    QTest::newRow("minute 1495")           << 7  << 61 << 1434 << "7:14";
    // clang-format on
}

void TestMinuteTable::keys()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, row);
    QFETCH(QString, key);
    QCOMPARE(KeyOfRow(hour, minute, row), key.toStdString());
}

// The worked Sunday from 7:05: both schedules begin at the first row; later
// rows find a line only where a tattva or a planetary hour begins.
void TestMinuteTable::rowsOfTheWorkedDay()
{
    const HeldSchedules::Schedule tattvas(Cp1250(WorkedTattvas), TattvaColumn);
    const HeldSchedules::Schedule planets(Cp1250(WorkedPlanets), PlanetColumn);
    MinuteTable table(tattvas, planets, 7, 5);
    std::vector<std::string> changes;
    for (int i = 0; i < MinuteTableRows; ++i) {
        const MinuteRow& row = table.Next();
        if (i == 0) {
            QCOMPARE(row.tattvaLine, std::optional<std::size_t>(0));
            QCOMPARE(row.planetLine, std::optional<std::size_t>(0));
        }
        if (row.tattvaLine)
            QCOMPARE(tattvas.lines[*row.tattvaLine].substr(30, row.key.size()), row.key);
        if (row.planetLine)
            QCOMPARE(planets.lines[*row.planetLine].substr(9, row.key.size()), row.key);
        if (i < 46 && (row.tattvaLine || row.planetLine))
            changes.push_back(row.key);
        QCOMPARE(row.hour * 60 + row.minute, (7 * 60 + 5 + i) % 1440);
    }
    QCOMPARE(changes, (std::vector<std::string>{"7:05", "7:29", "7:50"}));
}

// "1:05" occurs in a line that holds 11:05, but not at the time column first:
// that line is not the one of 1:05.
void TestMinuteTable::aKeyInsideALongerTimeIsNotFound()
{
    const HeldSchedules::Schedule tattvas(
        Cp1250({"SLUNCE  TEJAS    Akaša:       11:05", "SLUNCE  TEJAS    Wayu:        1:05 "}), TattvaColumn);
    QCOMPARE(tattvas.FirstLineOf("11:05"), std::optional<std::size_t>(0));
    QCOMPARE(tattvas.FirstLineOf("1:05"), std::optional<std::size_t>(1));
    QCOMPARE(tattvas.FirstLineOf("1:06"), std::optional<std::size_t>());
    // A key of another length is looked for line by line, by the same rule:
    // "1:0" first occurs at the time column in the line of 1:05.
    QCOMPARE(tattvas.FirstLineOf("1:0"), std::optional<std::size_t>(1));
    QCOMPARE(tattvas.FirstLineOf("1:1"), std::optional<std::size_t>());
}

QTEST_MAIN(TestMinuteTable)
#include "test_minute_table.moc"
