// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The month buttons and the day-file generator: which records are read and
// written, summer time switched on the two days, the corrections, and the
// ways a run ends early.

#include <QLineEdit>
#include <QTest>

#include <optional>
#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "AlmanacFixture.h"
#include "FormFixtures.h"
#include "DayFileFixtures.h"
#include "TestSupport.h"
#include "TableStandIn.h"
#include "TestWorld.h"
#include "app/views/DayPicture.h"
#include "app/tables/TableExports.h"
#include "app/window/Unit2.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"

namespace {

bool Exists(const std::string& name) { return std::filesystem::exists(std::filesystem::symlink_status(name)); }

QByteArray FileBytes(const std::string& name) { return ReadBytes(QString::fromStdString(name)); }

// Line n (1-based) of a day file, as UTF-8 without its CR LF.
std::string LineOf(const std::string& name, int n)
{
    const QList<QByteArray> lines = FileBytes(name).split('\n');
    if (n > lines.size())
        return "(missing)";
    return ToUtf8(lines[n - 1].chopped(1).toStdString());
}

// The minute key at the end of row n of a day file.
std::string RowTime(const std::string& name, int n)
{
    const std::string row = LineOf(name, n);
    return row.substr(row.rfind(' ') + 1);
}

// The day-file names "0103.txt" ... of days first..last of a month.
std::vector<std::string> DayFiles(int month, int first, int last)
{
    std::vector<std::string> names;
    for (int d = first; d <= last; ++d) {
        const std::string day = (d < 10 ? "0" : "") + std::to_string(d);
        const std::string mon = (month < 10 ? "0" : "") + std::to_string(month);
        names.push_back(day + mon + ".txt");
    }
    return names;
}

// Names of the day files in the working directory.
std::vector<std::string> DayFilesPresent()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().extension() == ".txt" && entry.path().stem() != "t" && entry.path().stem() != "t1")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

class TestMonthBatch : public QObject {
    Q_OBJECT

private slots:
    void init() { world_.emplace(); }

    void marchSkipsSixtyRecords();
    void februaryLengthFollowsTheLeapYearBox_data();
    void februaryLengthFollowsTheLeapYearBox();
    void leapDayWithoutTheBoxGoesToTheFirstOfMarch();
    void summerStartInsideTheMonth();
    void summerEnd();
    void summerFromTheFirstOfAMonth();
    void startDayEqualToEndDay();
    void secondRunRewritesAndCorrectsOnce();
    void emptySummerDaysCorrectNothing();
    void dayMissingFromTheLookupAlmanacEndsTheRun();
    void timeOutOfTheDayEndsTheRun_data();
    void timeOutOfTheDayEndsTheRun();
    void missingOrShortAlmanac_data();
    void missingOrShortAlmanac();
    void damagedKeyEndsTheRun_data();
    void damagedKeyEndsTheRun();
    void overlongAlmanacLinesEndTheRunWithOneShortMessage_data();
    void overlongAlmanacLinesEndTheRunWithOneShortMessage();
    void unwritableDayFileEndsTheRun_data();
    void unwritableDayFileEndsTheRun();
    void wholeDayTableAfterAMonthRun_data();
    void wholeDayTableAfterAMonthRun();
    void recordStepsInOrder();
    void damagedStartDayChangesNothing();
    void keyWithASpaceIsShownWhole();

private:
    std::optional<TestWorldWithTables> world_;
};

// "III.": the 60 records before March are read into Edit1 one by one, then
// 1.3. to 31.3. are written to 0103.txt ... 3103.txt.
void TestMonthBatch::marchSkipsSixtyRecords()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    const DialogRecorder& dialogs = on.dialogs;
    form.Edit2.SetText("2026");
    std::vector<std::string> shown;
    const auto change = form.Edit1.OnChange;
    form.Edit1.OnChange = [&] {
        shown.push_back(form.Edit1.Text());
        change();
    };
    DateEdited = false;

    form.Button12.Click();

    const std::vector<std::string> keys = AlmanacFixture::Keys();
    QCOMPARE(shown, std::vector<std::string>(keys.begin(), keys.begin() + 91));
    QCOMPARE(DayFilesPresent(), DayFiles(3, 1, 31));
    QCOMPARE(LineOf("0103.txt", 1), std::string("Datum dne: 1.3.2026"));
    QCOMPARE(LineOf("0103.txt", 2), std::string("Neděle, planeta: Slunce, tatva:_Tejas"));
    QCOMPARE(LineOf("0103.txt", 3), std::string());
    QCOMPARE(LineOf("0103.txt", 4), std::string("SLUNCE  TEJAS    Akaša:     Slunce:   6:05"));
    QCOMPARE(form.Edit1.Text(), std::string("31.3."));
    QCOMPARE(DayFileName, std::string("3103.txt"));
    QVERIFY(DateEdited);
    QVERIFY(!form.Gauge3.Visible());
    QVERIFY(dialogs.messages.empty());
    QVERIFY(!Exists("p.txt") && !Exists("pom.txt"));
}

void TestMonthBatch::februaryLengthFollowsTheLeapYearBox_data()
{
    QTest::addColumn<bool>("leapYear");
    QTest::addColumn<int>("days");
    QTest::newRow("box clear") << false << 28;
    QTest::newRow("box ticked") << true << 29;
}

void TestMonthBatch::februaryLengthFollowsTheLeapYearBox()
{
    QFETCH(bool, leapYear);
    QFETCH(int, days);
    FormOnAlmanac on;
    TForm2& form = on.form;
    const DialogRecorder& dialogs = on.dialogs;
    form.Edit2.SetText("2024");
    form.CheckBox2.SetChecked(leapYear);
    QCOMPARE(LeapYear, leapYear);

    form.Button11.Click();

    QCOMPARE(DayFilesPresent(), DayFiles(2, 1, days));
    QCOMPARE(MonthDays, days);
    QVERIFY(dialogs.messages.empty());
}

// After "II." with the box ticked, the box cleared and Panel5 double-clicked:
// the record 29.2. is analysed as 29.2. but written into 0103.txt.
void TestMonthBatch::leapDayWithoutTheBoxGoesToTheFirstOfMarch()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    form.Edit2.SetText("2024");
    form.CheckBox2.SetChecked(true);
    form.Button11.Click();
    form.CheckBox2.SetChecked(false);

    form.Panel5.OnDblClick();

    std::vector<std::string> expected = DayFiles(2, 1, 29);
    expected.push_back("0103.txt");
    std::sort(expected.begin(), expected.end());
    QCOMPARE(DayFilesPresent(), expected);
    QCOMPARE(LineOf("0103.txt", 1), std::string("Datum dne: 29.2.2024"));
    QCOMPARE(LineOf("0103.txt", 2), std::string("Čtvrtek, planeta: Jupiter, tatva:_Prithivi"));
    QCOMPARE(RecordDate, std::string("1.3."));
    QCOMPARE(form.Edit1.Text(), std::string("29.2."));
}

// Summer time from 28.3.: the days before are analysed without it, the rest
// with it, the box is ticked afterwards, and 2803.txt is corrected.
void TestMonthBatch::summerStartInsideTheMonth()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    const DialogRecorder& dialogs = on.dialogs;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("28.3.");

    form.Button12.Click();

    QCOMPARE(FileBytes("2803.txt"), Cp1250Lines(kSummerStartDayFile));
    QCOMPARE(LineOf("2703.txt", 4), std::string("VENUŠE  APAS     Akaša:     Venuše:   6:05"));
    QCOMPARE(RowTime("2903.txt", 4), std::string("7:05"));
    QCOMPARE(RowTime("3103.txt", 4), std::string("7:05"));
    QVERIFY(form.CheckBox1.Checked());
    QVERIFY(SummerTime);
    QCOMPARE(std::string(SummerStartText), std::string("28.3."));
    QVERIFY(dialogs.messages.empty());
    QVERIFY(!Exists("pom.txt"));
}

// Summer time until 31.10.: that day is analysed without it and corrected
// into summer time up to its first row in hour 2; the box is unticked
// afterwards.
void TestMonthBatch::summerEnd()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    const DialogRecorder& dialogs = on.dialogs;
    form.Edit2.SetText("2026");
    form.Edit1.SetText("1.10.");
    form.CheckBox1.SetChecked(true);
    form.Edit4.SetText("31.10.");

    form.Button19.Click();

    QCOMPARE(FileBytes("3110.txt"), Cp1250Lines(kSummerEndDayFile));
    // The keys as the clock shows them: summer time from the sunrise until
    // the first row in hour 2, which comes twice, then winter time.
    const std::pair<int, const char*> keys[] = {{4, "7:05"},  {5, "7:29"},  {69, "2:17"}, {70, "2:38"},
                                                {71, "2:41"}, {72, "2:05"}, {73, "2:29"}, {84, "5:41"}};
    for (const auto& [line, key] : keys)
        QCOMPARE(RowTime("3110.txt", line), std::string(key));
    QCOMPARE(FileBytes("3110.txt").count('\n'), 84);
    QCOMPARE(RowTime("3010.txt", 4), std::string("7:05"));
    QVERIFY(!form.CheckBox1.Checked());
    QVERIFY(!SummerTime);
    QVERIFY(dialogs.messages.empty());
}

// Summer time from 1.3. in a common year: the box is switched while Edit1
// already shows 1.3., so its analysis never looks at 29.2.2026.
void TestMonthBatch::summerFromTheFirstOfAMonth()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    const DialogRecorder& dialogs = on.dialogs;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("1.3.");

    form.Button12.Click();

    QVERIFY(dialogs.errors.empty());
    QCOMPARE(DayFilesPresent(), DayFiles(3, 1, 31));
    QCOMPARE(RowTime("0103.txt", 4), std::string("6:05"));  // 7:05 with summer time, corrected
    QCOMPARE(RowTime("0203.txt", 4), std::string("7:05"));
    QVERIFY(form.CheckBox1.Checked());
}

// The same day in both boxes: analysed without summer time, then the start
// correction and after it the end correction, which finds no hour 2 left and
// so moves every row one hour later: the rows before 3:08 are back at their
// analysed times, the later ones one hour past them.
void TestMonthBatch::startDayEqualToEndDay()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("28.3.");
    form.Edit4.SetText("28.3.");

    form.Button12.Click();

    QVERIFY(!form.CheckBox1.Checked());
    QCOMPARE(FileBytes("2803.txt").count('\n'), 86);
    QCOMPARE(LineOf("2803.txt", 4), std::string("SATURN  AKÁŠA    Akaša:     Saturn:   6:05"));
    QCOMPARE(LineOf("2803.txt", 73), std::string("SATURN  AKÁŠA    Akaša:     Merkur:   2:05"));
    QCOMPARE(LineOf("2803.txt", 76), std::string("SATURN  AKÁŠA    Tejas:     Měsíc:    2:53"));
    QCOMPARE(LineOf("2803.txt", 77), std::string("SATURN  AKÁŠA    Tejas:     Saturn:   4:08"));
    QCOMPARE(LineOf("2803.txt", 86), std::string("SATURN  AKÁŠA    Apas:      Mars:     6:41"));
}

// A second March run writes 2803.txt afresh and corrects it once; a run of
// another month leaves it alone.
void TestMonthBatch::secondRunRewritesAndCorrectsOnce()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("28.3.");
    form.Button12.Click();
    form.Button12.Click();
    QCOMPARE(FileBytes("2803.txt"), Cp1250Lines(kSummerStartDayFile));
    // The box stayed ticked, so this time the whole month ran with summer time.
    QCOMPARE(RowTime("0103.txt", 4), std::string("7:05"));

    form.Button13.Click();
    QCOMPARE(FileBytes("2803.txt"), Cp1250Lines(kSummerStartDayFile));
    QVERIFY(Exists("3004.txt"));
}

void TestMonthBatch::emptySummerDaysCorrectNothing()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("28.3");  // without its final dot: matches no record

    form.Button12.Click();

    QCOMPARE(LineOf("2803.txt", 4), std::string("SATURN  AKÁŠA    Akaša:     Saturn:   6:05"));
    QVERIFY(!form.CheckBox1.Checked());
}

// A day that the analysis cannot find ends the run there: the days before keep
// their files, that day gets none, and nothing is corrected.
void TestMonthBatch::dayMissingFromTheLookupAlmanacEndsTheRun()
{
    AlmanacFixture almanac;
    almanac.missingFromDriveC = {"5.3."};
    FormOnAlmanac on(almanac);
    TForm2& form = on.form;
    const DialogRecorder& dialogs = on.dialogs;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("2.3.");

    form.Button12.Click();

    QCOMPARE(dialogs.messages, std::vector<std::string>{"Datum nenalezen !"});
    QCOMPARE(DayFilesPresent(), DayFiles(3, 1, 4));
    QCOMPARE(RowTime("0203.txt", 4), std::string("7:05"));  // not corrected to 6:05
}

// A sunrise, sunset or next sunrise that is no time of the day ends the run
// at that day, with the message of a malformed time, before its file is
// written. A day's sunrise is also the day before's next sunrise, which ends
// the run a day earlier.
void TestMonthBatch::timeOutOfTheDayEndsTheRun_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sunrise");
    QTest::addColumn<QString>("sunset");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("lastDay");  // of the day files written
    // clang-format off
    QTest::newRow("next sunrise 99.99")   << "5.3." << "99.99" << "17.00" << "Chybný údaj v almanachu: 4.3. 99.99" << 3;
    QTest::newRow("next sunrise 25.70")   << "5.3." << "25.70" << "17.00" << "Chybný údaj v almanachu: 4.3. 25.70" << 3;
    QTest::newRow("next sunrise hour 24") << "5.3." << "24.05" << "17.00" << "Chybný údaj v almanachu: 4.3. 24.05" << 3;
    // A typing slip: minute 60 of the hour.
    QTest::newRow("next sunrise 6.60")    << "2.3." << "6.60"  << "17.00" << "Chybný údaj v almanachu: 1.3. 6.60"  << 0;
    QTest::newRow("sunset minute 60")     << "5.3." << "6.05"  << "17.60" << "Chybný údaj v almanachu: 5.3. 17.60" << 4;
    QTest::newRow("sunset 99.99")         << "5.3." << "6.05"  << "99.99" << "Chybný údaj v almanachu: 5.3. 99.99" << 4;
    QTest::newRow("sunset hour 24")       << "31.3." << "6.05" << "24.00" << "Chybný údaj v almanachu: 31.3. 24.00" << 30;
    // clang-format on
}

void TestMonthBatch::timeOutOfTheDayEndsTheRun()
{
    QFETCH(QString, key);
    QFETCH(QString, sunrise);
    QFETCH(QString, sunset);
    QFETCH(QString, message);
    QFETCH(int, lastDay);
    AlmanacFixture almanac;
    almanac.times[key.toStdString()] = {sunrise.toStdString(), sunset.toStdString()};
    FormOnAlmanac on(almanac);
    TForm2& form = on.form;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("2.3.");

    form.Button12.Click();

    QCOMPARE(on.dialogs.messages, std::vector<std::string>{ToCp1250(message.toStdString())});
    QCOMPARE(DayFilesPresent(), DayFiles(3, 1, lastDay));
}

void TestMonthBatch::missingOrShortAlmanac_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("lastDay");
    QTest::newRow("missing") << -1 << "Almanach nelze přečíst: s.dat" << 0;
    QTest::newRow("ends before the month") << 45 << "Almanach končí před koncem měsíce: s.dat" << 0;
    QTest::newRow("ends inside the month") << 64 << "Almanach končí před koncem měsíce: s.dat" << 4;
}

void TestMonthBatch::missingOrShortAlmanac()
{
    QFETCH(int, records);
    QFETCH(QString, message);
    QFETCH(int, lastDay);
    ScratchDir scratch;
    AlmanacFixture almanac;
    almanac.batchRecords = std::max(records, 0);
    almanac.Write(scratch);
    if (records < 0)
        std::filesystem::remove("s.dat");
    DialogRecorder dialogs;
    TForm2 form;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("2.3.");

    form.Button12.Click();

    QCOMPARE(dialogs.messages, std::vector<std::string>{ToCp1250(message.toStdString())});
    QCOMPARE(DayFilesPresent(), DayFiles(3, 1, lastDay));
    if (lastDay > 0)
        QCOMPARE(RowTime("0203.txt", 4), std::string("7:05"));  // not corrected
}

// A record whose key would not give a plain day-file name ends the run before
// anything is written for it.
void TestMonthBatch::damagedKeyEndsTheRun_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("climbing") << "../5.3.";
    QTest::newRow("slash") << "5/3.";
    QTest::newRow("letter") << "5.x.";
}

void TestMonthBatch::damagedKeyEndsTheRun()
{
    QFETCH(QString, key);
    ScratchDir scratch;
    std::filesystem::create_directory("inner");
    std::filesystem::current_path("inner");
    AlmanacFixture almanac;
    almanac.batchKeys = {{"5.3.", key.toStdString()}};
    almanac.Write(scratch);
    std::filesystem::rename(scratch.file("s.dat").toStdString(), "s.dat");
    DialogRecorder dialogs;
    TForm2 form;
    form.Edit2.SetText("2026");

    form.Button12.Click();

    QCOMPARE(dialogs.messages, std::vector<std::string>{ToCp1250("Chybný údaj v almanachu: " + key.toStdString())});
    QCOMPARE(DayFilesPresent(), DayFiles(3, 1, 4));
    std::vector<std::string> outside;
    for (const auto& entry : std::filesystem::directory_iterator(".."))
        outside.push_back(entry.path().filename().string());
    std::sort(outside.begin(), outside.end());
    QCOMPARE(outside, (std::vector<std::string>{"drive_c", "inner"}));
    QCOMPARE(form.Edit1.Text(), std::string("4.3."));
}

// An almanac whose lines are too long to be a record: a 100 KB key line, or
// 10 MB with LF line ends, one "line" to a reader of CR LF lines. The run reads
// a bounded piece of each line, ends at the first record with one message
// that quotes 40 characters of it on one line, and writes nothing.
// clang-format off
void TestMonthBatch::overlongAlmanacLinesEndTheRunWithOneShortMessage_data()
{
    QTest::addColumn<QByteArray>("almanac");
    QTest::addColumn<bool>("january");  // else March, whose first 60 records are skipped
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("errorBox");  // the message is a failure's error box

    QByteArray lfOnly = ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat")).replace("\r\n", "\n");
    const QByteArray year = lfOnly;
    while (lfOnly.size() < 10 * 1024 * 1024)
        lfOnly += year;
    QByteArray quoted = lfOnly.left(40).replace('\n', ' ');
    const QString lfQuote = QStringLiteral("Chybný údaj v almanachu: ") + QString::fromLatin1(quoted) + QStringLiteral("…");
    QTest::newRow("10 MB without CR, I.") << lfOnly << true << lfQuote << false;
    QTest::newRow("10 MB without CR, III.") << lfOnly << false << "Almanach končí před koncem měsíce: s.dat" << false;

    const QByteArray rest = "\r\n8.01\r\n16.10\r\n" + ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat")).mid(19);
    QTest::newRow("100 KB key, I.") << QByteArray(100 * 1024, 'x') + rest << true
                                    << QStringLiteral("Chybný údaj v almanachu: ") + QString(40, QLatin1Char('x')) + "…"
                                    << false;
    // Digits only give a plain file name ("111.txt"). Edit1 shows the key as
    // read, its first 255 characters, which the analysis finds in the almanac
    // read the same way; the date of those digits and the year is refused.
    QTest::newRow("100 KB key of digits, I.")
        << QByteArray(100 * 1024, '1') + rest << true
        << QStringLiteral("'%1%2' is not a valid date.").arg(QString(int(AlmanacLineKeep), QLatin1Char('1')), "2024")
        << true;
}
// clang-format on

void TestMonthBatch::overlongAlmanacLinesEndTheRunWithOneShortMessage()
{
    QFETCH(QByteArray, almanac);
    QFETCH(bool, january);
    QFETCH(QString, message);
    QFETCH(bool, errorBox);
    ScratchDir scratch;
    WriteBytes(scratch.file("s.dat"), almanac);
    WriteBytes(scratch.driveC() + QStringLiteral("/dech/s.dat"), almanac);
    DialogRecorder dialogs;
    TForm2 form;
    form.Edit2.SetText("2024");

    (january ? form.Button4 : form.Button12).Click();

    const std::vector<std::string> expected{ToCp1250(message.toStdString())};
    QCOMPARE(errorBox ? dialogs.errors : dialogs.messages, expected);
    QVERIFY((errorBox ? dialogs.messages : dialogs.errors).empty());
    QVERIFY(RecordDate.size() <= AlmanacLineKeep);
    QVERIFY(form.Edit1.Text().size() <= AlmanacLineKeep);
    QCOMPARE(DayFilesPresent(), std::vector<std::string>());
}

// A day file that cannot be created, or not stored completely: the message
// with its name, no partial file, and the run ends there.
void TestMonthBatch::unwritableDayFileEndsTheRun_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("cannot be created") << false;
    QTest::newRow("disk full") << true;
}

void TestMonthBatch::unwritableDayFileEndsTheRun()
{
    QFETCH(bool, fullDisk);
    ScratchDir scratch;
    AlmanacFixture{}.Write(scratch);
    if (fullDisk) {
        world_->services->writeCheck = [](const std::string& name, std::string_view) {
            return name == ".ombrava-0203.txt.tmp" ? ENOSPC : 0;
        };
    } else
        std::filesystem::create_directory("0203.txt");
    DialogRecorder dialogs;
    TForm2 form;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("1.3.");

    form.Button12.Click();

    QCOMPARE(dialogs.messages, std::vector<std::string>{"Soubor nelze zapsat: 0203.txt"});
    QCOMPARE(Exists("0203.txt"), !fullDisk);
    QVERIFY(Exists("0103.txt"));
    QVERIFY(!Exists("0303.txt"));
    QCOMPARE(RowTime("0103.txt", 4), std::string("7:05"));  // not corrected
    QVERIFY(!form.Gauge3.Visible());
}

// The time of an almanac caption ("Západ Slunce:  17.34") as a table writes
// it ("17:34").
std::string CaptionTime(const std::string& caption)
{
    std::string time = caption.substr(caption.rfind(' ') + 1);
    time[time.find('.')] = ':';
    return time;
}

void TestMonthBatch::wholeDayTableAfterAMonthRun_data()
{
    QTest::addColumn<int>("month");  // 0 = January
    QTest::addColumn<bool>("summer");
    QTest::addColumn<QString>("lastDay");
    QTest::newRow("I.") << 0 << false << "31.1.";
    QTest::newRow("III., summer time from 28.3.") << 2 << false << "31.3.";
    QTest::newRow("X., summer time until 24.10.") << 9 << true << "31.10.";
    QTest::newRow("XII.") << 11 << false << "31.12.";
}

// After a month run, the whole-day table is the table of the day the page
// shows, the run's last day, from its sunrise: byte for byte what a fresh
// analysis of that day gives, and its picture has the sunset of the page.
void TestMonthBatch::wholeDayTableAfterAMonthRun()
{
    QFETCH(int, month);
    QFETCH(bool, summer);
    QFETCH(QString, lastDay);
    StartedForm started;
    TForm2& form = *started.form;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("28.3.");
    form.Edit4.SetText("24.10.");
    form.CheckBox1.SetChecked(summer);
    const std::array<platform::Button*, 12> buttons = {&form.Button4,  &form.Button11, &form.Button12, &form.Button13,
                                                       &form.Button14, &form.Button15, &form.Button16, &form.Button17,
                                                       &form.Button18, &form.Button19, &form.Button20, &form.Button21};

    buttons[static_cast<std::size_t>(month)]->Click();
    QCOMPARE(form.Edit1.Text(), lastDay.toStdString());
    form.TatvyxDblClick(nullptr);
    const QByteArray afterRun = FileBytes("t2.txt");
    const rows::TableDay picture = rows::PictureOfRows(rows::ReadCp1250Lines("t2.txt"));

    // The first Enter after the run: a fresh analysis of the day shown.
    std::uint16_t enter = platform::VK_RETURN;
    form.Edit1KeyDown(form.Edit1.Widget(), enter, 0);
    QVERIFY(!form.Memo1.Visible());
    form.TatvyxDblClick(nullptr);
    QCOMPARE(afterRun, FileBytes("t2.txt"));
    QCOMPARE(afterRun.count("\r\n"), 1435);

    const std::string sunrise = CaptionTime(form.Label2.Caption());
    QCOMPARE(RowTime("t2.txt", 1), sunrise);
    QCOMPARE(picture.ClockText(0).toStdString(), sunrise);
    QCOMPARE(picture.ClockText(picture.sunset).toStdString(), CaptionTime(form.Label4.Caption()));
    QVERIFY(started.dialogs.messages.empty());
}

// Each record: Edit1 takes its key before the summer-time box is switched,
// so the box's own analysis looks at that day. Every change of the box is
// seen with Edit1 already on the start or end day.
void TestMonthBatch::recordStepsInOrder()
{
    FormOnAlmanac on;
    TForm2& form = on.form;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("28.3.");
    form.Edit4.SetText("31.10.");
    std::vector<std::string> atBoxChange;
    const auto click = form.CheckBox1.OnClick;
    form.CheckBox1.OnClick = [&] {
        atBoxChange.push_back(form.Edit1.Text() + (form.CheckBox1.Checked() ? " on" : " off"));
        click();
    };

    form.Button12.Click();
    form.Button19.Click();

    QCOMPARE(atBoxChange, (std::vector<std::string>{"28.3. on", "31.10. off"}));
    QVERIFY(on.dialogs.messages.empty());
}

// A record whose key gives no day-file name ends the run before anything
// changes for it, also when it is the day typed into "od:": the box stays
// unticked, Edit1 and the page keep the day before.
void TestMonthBatch::damagedStartDayChangesNothing()
{
    AlmanacFixture almanac;
    almanac.batchKeys = {{"5.3.", "5/3."}};
    FormOnAlmanac on(almanac);
    TForm2& form = on.form;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("5/3.");
    int boxChanges = 0;
    const auto click = form.CheckBox1.OnClick;
    form.CheckBox1.OnClick = [&] {
        ++boxChanges;
        click();
    };

    form.Button12.Click();

    QCOMPARE(on.dialogs.messages, std::vector<std::string>{"Chybný údaj v almanachu: 5/3."_cp});
    QCOMPARE(boxChanges, 0);
    QVERIFY(!form.CheckBox1.Checked());
    QVERIFY(!SummerTime);
    QCOMPARE(form.Edit1.Text(), std::string("4.3."));
    QCOMPARE(form.Label1.Caption(), std::string("Datum dne: 4.3.2026"));
    QCOMPARE(DayFilesPresent(), DayFiles(3, 1, 4));
}

// The text a month run puts into Edit1 is shown whole, beyond the six
// characters that can be typed: a key "31.10. " stays as the almanac has it,
// in Edit1, on the page and in the day file's head.
void TestMonthBatch::keyWithASpaceIsShownWhole()
{
    AlmanacFixture almanac;
    almanac.batchKeys = {{"31.10.", "31.10. "}};
    FormOnAlmanac on(almanac);
    TForm2& form = on.form;
    form.Edit2.SetText("2026");

    form.Button19.Click();

    QCOMPARE(form.Edit1.Text(), std::string("31.10. "));
    QCOMPARE(static_cast<QLineEdit*>(form.Edit1.Widget())->text(), QStringLiteral("31.10. "));
    QCOMPARE(form.Label1.Caption(), std::string("Datum dne: 31.10. 2026"));
    QCOMPARE(LineOf("3110.txt", 1), std::string("Datum dne: 31.10. 2026"));
    QVERIFY(on.dialogs.messages.empty());
}

QTEST_MAIN(TestMonthBatch)
#include "test_month_batch.moc"
