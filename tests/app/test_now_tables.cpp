// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The answer of what is in force at a moment against the tables the program
// itself writes: for every minute of a day, the row of "t2.txt" made by the
// day analysis and the table handler for that day and summer-time choice,
// and the stored day files of the month runs, the clock-change days
// corrected, with the times as the clock on the wall shows them.

#include <QFile>
#include <QTest>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TestWorld.h"
#include "app/now/NowSource.h"
#include "app/window/TableCommandLine.h"
#include "app/window/Unit2.h"
#include "state/AlmanacDays.h"
#include "state/Now.h"
#include "text/Cp1250.h"

namespace {

constexpr int TableRows = 1435;

// The rows of "t2.txt" as bytes, without their line ends.
std::vector<std::string> TableRowsOfFile()
{
    const QByteArray bytes = ReadBytes(QStringLiteral("t2.txt"));
    std::vector<std::string> rows;
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.isEmpty())
            rows.push_back(line.chopped(line.endsWith('\r') ? 1 : 0).toStdString());
    }
    return rows;
}

// "t2.txt" of one day as the user makes it: the day and year typed, the
// summer-time box set, then a double click on the table frame.
std::vector<std::string> WrittenTable(TForm2& form, const std::string& key, int year, bool summer)
{
    form.Edit1.SetText(key);
    form.Edit2.SetText(std::to_string(year));
    form.CheckBox1.SetChecked(!summer);
    form.CheckBox1.SetChecked(summer);
    form.TatvyxDblClick(nullptr);
    return TableRowsOfFile();
}

NowQuery QueryAt(const std::vector<std::string>& almanac, const SummerClock& clock, StandardMinute standard)
{
    const std::int64_t local = standard + clock.SummerMinutesAt(standard);
    const DateParts date = DateFields(static_cast<DateStamp>(local / 1440));
    NowQuery query;
    query.almanac = &almanac;
    query.year = date.year;
    query.month = date.month;
    query.day = date.day;
    query.minuteOfDay = static_cast<int>(local % 1440);
    query.clock = clock;
    query.changes = 1;
    // The hour that the clock repeats reads as its first time; the second is
    // asked for as the moment itself.
    if (clock.FromLocal(local) != standard)
        query.exact = standard;
    return query;
}

// The first minute of the table of a day: its sunrise in standard time.
StandardMinute TableStart(const std::vector<std::string>& almanac, int year, int month, int day)
{
    const std::optional<AlmanacDay> record =
        AlmanacDayOf(almanac, std::to_string(day) + "." + std::to_string(month) + ".");
    const std::size_t dot = record->sunrise.find('.');
    const int sunrise = std::stoi(record->sunrise.substr(0, dot)) * 60 + std::stoi(record->sunrise.substr(dot + 1));
    return MinuteIndex(year, month, day, sunrise);
}

// The rows of a stored day file (after its three header lines), as bytes.
std::vector<std::string> DayFileRows(const std::string& name)
{
    std::vector<std::string> rows;
    const QList<QByteArray> lines = ReadBytes(QString::fromStdString(name)).split('\n');
    for (qsizetype i = 3; i < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            rows.push_back(lines[i].chopped(lines[i].endsWith('\r') ? 1 : 0).toStdString());
    }
    return rows;
}

// The day file's name of a date ("3010.txt").
std::string DayFileOf(int month, int day)
{
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(day) + two(month) + ".txt";
}

// Asks what is in force at every minute of the table day from its sunrise to
// the next sunrise, and writes down a row wherever the tattva cell or the
// planet cell changes within the table's 1435 rows: the two cells and the
// time as the wall clock shows it. Past those rows nothing may change.
void ChangeRowsOfTheAnswers(const std::vector<std::string>& almanac, const SummerClock& clock, int year, int month,
                            int day, std::vector<std::string>& rows)
{
    const StandardMinute start = TableStart(almanac, year, month, day);
    const int length = AnswerAt(QueryAt(almanac, clock, start)).plan.length;
    QVERIFY(length > 1400 && length < 1480);
    std::string last;
    for (int i = 0; i < length; ++i) {
        const NowAnswer answer = AnswerAt(QueryAt(almanac, clock, start + i));
        QVERIFY2(answer.failure.empty(), answer.failure.c_str());
        QCOMPARE(answer.day, day);
        const std::string cells = answer.tattvaCell + " " + answer.planetCell + " ";
        if (i >= TableRows) {
            QCOMPARE(cells, last);
            continue;
        }
        if (cells != last)
            rows.push_back(cells + ClockText(clock, start + i));
        last = cells;
    }
}

// The day file of a date agrees with the answers at every minute.
void CompareDayFile(const std::vector<std::string>& almanac, const SummerClock& clock, int year, int month, int day)
{
    std::vector<std::string> expected;
    ChangeRowsOfTheAnswers(almanac, clock, year, month, day, expected);
    if (QTest::currentTestFailed())
        return;
    const std::vector<std::string> rows = DayFileRows(DayFileOf(month, day));
    for (std::size_t i = 0; i < std::max(rows.size(), expected.size()); ++i) {
        const std::string got = i < rows.size() ? rows[i] : std::string("(none)");
        const std::string want = i < expected.size() ? expected[i] : std::string("(none)");
        QVERIFY2(got == want,
                 qPrintable(QStringLiteral("%1.%2.%3 row %4: %5, answers: %6")
                                .arg(day)
                                .arg(month)
                                .arg(year)
                                .arg(i + 1)
                                .arg(QString::fromStdString(ToUtf8(got)), QString::fromStdString(ToUtf8(want)))));
    }
}

struct Day {
    int month, day;
};

}  // namespace

class TestNowTables : public QObject {
    Q_OBJECT

private slots:
    void init() { world_.emplace(); }

    void answerFollowsTheWrittenTable_data();
    void answerFollowsTheWrittenTable();
    void clockChangeDaysShowTheRealClock();
    void dayFilesOfTheMonthRunsAgree_data();
    void dayFilesOfTheMonthRunsAgree();
    void dayFilesOfTheTablesCommandAgree();

private:
    std::optional<TestWorld> world_;
};

void TestNowTables::answerFollowsTheWrittenTable_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("summer");
    // Prague 2026: forward in the night to Sunday 29 March, back in the night
    // to Sunday 25 October.
    // clang-format off
    QTest::newRow("winter day")             << 2026 << 1  << 14 << false;
    QTest::newRow("summer day")             << 2026 << 6  << 20 << true;
    QTest::newRow("before going forward")   << 2026 << 3  << 28 << false;
    QTest::newRow("forward day")            << 2026 << 3  << 29 << true;
    QTest::newRow("before going back")      << 2026 << 10 << 24 << true;
    QTest::newRow("back day")               << 2026 << 10 << 25 << false;
    QTest::newRow("last day of the year")   << 2026 << 12 << 31 << false;
    // clang-format on
}

// Every minute from the day's sunrise to the next sunrise is answered from
// that day's table, with the row "t2.txt" holds for it; the minute before the
// sunrise belongs to the day before, the minutes past the 1435 rows to this one.
void TestNowTables::answerFollowsTheWrittenTable()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, summer);
    ScratchDir scratch;
    scratch.copyData();
    const ClockOverride now(EncodeDate(year, month, day) + 0.5);
    TForm2 form;
    const std::vector<std::string> rows =
        WrittenTable(form, std::to_string(day) + "." + std::to_string(month) + ".", year, summer);
    QCOMPARE(static_cast<int>(rows.size()), TableRows);
    QVERIFY(world_->dialogs.messages.empty());

    const std::vector<std::string> almanac = *ReadAlmanacLines();
    const SummerClock clock = app::SummerClockOf("Europe/Prague", year);
    const StandardMinute start = TableStart(almanac, year, month, day);
    const NowAnswer before = AnswerAt(QueryAt(almanac, clock, start - 1));
    QVERIFY(before.failure.empty());
    QVERIFY(before.day != day);

    const NowAnswer first = AnswerAt(QueryAt(almanac, clock, start));
    QCOMPARE(first.tableSummerTime, summer);
    const int length = first.plan.length;
    QVERIFY(length > 1400 && length < 1480);
    for (int i = 0; i < length; ++i) {
        const NowAnswer answer = AnswerAt(QueryAt(almanac, clock, start + i));
        QVERIFY2(answer.failure.empty(), answer.failure.c_str());
        QCOMPARE(answer.day, day);
        QCOMPARE(answer.plan.now, i);
        if (i >= TableRows)
            continue;
        // The row: tattva cell, a space, planet cell, a space, the minute key.
        const std::string& row = rows[static_cast<std::size_t>(i)];
        QCOMPARE(answer.tattvaCell + " " + answer.planetCell + " " + answer.rowKey, row);
    }
    const NowAnswer next = AnswerAt(QueryAt(almanac, clock, start + length));
    QVERIFY(next.failure.empty());
    QVERIFY(next.day != day);
    QCOMPARE(next.plan.now, 0);
}

// In the night of the change the table's rows keep the clock of its sunrise;
// the answer names the times as the clock on the wall shows them.
void TestNowTables::clockChangeDaysShowTheRealClock()
{
    ScratchDir scratch;
    scratch.copyData();
    const std::vector<std::string> almanac = *ReadAlmanacLines();
    const SummerClock clock = app::SummerClockOf("Europe/Prague", 2026);
    NowQuery query;
    query.almanac = &almanac;
    query.clock = clock;
    query.changes = 3;
    // Sunday 29.3.2026, 3:30 summer time: the Saturday's table, whose row is 2:30.
    query.year = 2026;
    query.month = 3;
    query.day = 29;
    query.minuteOfDay = 3 * 60 + 30;
    const NowAnswer forward = AnswerAt(query);
    QVERIFY(forward.failure.empty());
    QCOMPARE(forward.day, 28);
    QCOMPARE(forward.rowKey, std::string("2:30"));
    QVERIFY(forward.summerTime);
    QVERIFY(!forward.tableSummerTime);
    QCOMPARE(forward.plan.clockShift, 60);
    // The starts and ends are 3:xx and later on the wall, never 2:xx.
    for (const std::string& time : {forward.tattvaStart, forward.tattvaEnd, forward.hourEnd})
        QVERIFY2(time.rfind("2:", 0) != 0, time.c_str());
    QCOMPARE(forward.tattvaMinutesLeft + forward.tattvaMinutesIn, 24);

    // Sunday 25.10.2026, 2:30 the second time (winter): the row is 3:30.
    query.month = 10;
    query.day = 25;
    query.minuteOfDay = 2 * 60 + 30;
    const NowAnswer firstTime = AnswerAt(query);
    QCOMPARE(firstTime.rowKey, std::string("2:30"));
    QVERIFY(firstTime.summerTime);
    query.minuteOfDay = 3 * 60 + 30;
    const NowAnswer afterBack = AnswerAt(query);
    QCOMPARE(afterBack.rowKey, std::string("4:30"));
    QVERIFY(!afterBack.summerTime);
    QCOMPARE(afterBack.plan.clockShift, -60);
}

void TestNowTables::dayFilesOfTheMonthRunsAgree_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("summerStart");
    QTest::addColumn<QString>("summerEnd");
    // The Saturdays before the clock changes of Prague, as the hints give them.
    QTest::newRow("2026") << 2026 << "28.3."
                          << "24.10.";
    QTest::newRow("2027") << 2027 << "27.3."
                          << "30.10.";
}

// The month runs of March, October and December with the two Saturdays typed
// into "Letní čas od:" and "Do:", as a user makes them: the Saturday of each
// clock change, the Sunday after it and 31.12. agree with the answers at every
// minute, the times in their day files as the clock on the wall shows them.
void TestNowTables::dayFilesOfTheMonthRunsAgree()
{
    QFETCH(int, year);
    QFETCH(QString, summerStart);
    QFETCH(QString, summerEnd);
    ScratchDir scratch;
    scratch.copyData();
    const ClockOverride now(EncodeDate(year, 1, 15) + 0.5);
    TForm2 form;
    form.Edit2.SetText(std::to_string(year));
    form.Edit3.SetText(summerStart.toStdString());
    form.Edit4.SetText(summerEnd.toStdString());
    form.Button12.Click();
    form.Button19.Click();
    form.Button21.Click();
    QVERIFY(world_->dialogs.messages.empty());
    QVERIFY(!form.CheckBox1.Checked());

    const std::vector<std::string> almanac = *ReadAlmanacLines();
    const SummerClock clock = app::SummerClockOf("Europe/Prague", year);
    const QStringList start = summerStart.split(QLatin1Char('.'));
    const QStringList end = summerEnd.split(QLatin1Char('.'));
    const std::vector<Day> days = {
        {3, start[0].toInt()}, {3, start[0].toInt() + 1}, {10, end[0].toInt()}, {10, end[0].toInt() + 1}, {12, 31}};
    for (const Day& day : days) {
        CompareDayFile(almanac, clock, year, day.month, day.day);
        if (QTest::currentTestFailed())
            return;
    }
}

// `ombrava --tables` for October 2027 with summer time until Saturday 30.10.:
// that day begins at its sunrise in summer time, and the Saturday and the
// Sunday after it agree with the answers at every minute.
void TestNowTables::dayFilesOfTheTablesCommandAgree()
{
    ScratchDir scratch;
    scratch.copyData();
    std::ostringstream err;
    const int code = app::RunTablesCommand(
        {QStringLiteral("ombrava"), QStringLiteral("--tables"), QStringLiteral("--year"), QStringLiteral("2027"),
         QStringLiteral("--month"), QStringLiteral("10"), QStringLiteral("--summer"), QStringLiteral("27.3.-30.10."),
         QStringLiteral("--utf8"), scratch.file(QStringLiteral("kopie"))},
        err);
    QCOMPARE(code, 0);
    // Tables of 2027 from the sample's almanac of 2024: said in one line.
    QCOMPARE(err.str(), std::string("ombrava --tables: almanach je na rok 2024, ne na rok 2027; východ a západ slunce "
                                    "se mohou o minutu či dvě lišit\n"));

    const std::vector<std::string> almanac = *ReadAlmanacLines();
    const std::optional<AlmanacDay> saturday = AlmanacDayOf(almanac, "30.10.");
    QVERIFY(saturday);
    // The sample's sunrise of 30.10., 6.49, an hour later.
    QCOMPARE(saturday->sunrise, std::string("6.49"));
    const std::string first = DayFileRows("3010.txt").front();
    QCOMPARE(first.substr(first.rfind(' ') + 1), std::string("7:49"));

    const SummerClock clock = app::SummerClockOf("Europe/Prague", 2027);
    CompareDayFile(almanac, clock, 2027, 10, 30);
    CompareDayFile(almanac, clock, 2027, 10, 31);
}

QTEST_MAIN(TestNowTables)
#include "test_now_tables.moc"
