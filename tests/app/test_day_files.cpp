// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The schedule lookups, the minute table, "t2.txt", day-file names, the
// compression and the two summer-time corrections, on hand-made files.

#include <QFile>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DayFileFixtures.h"
#include "FileFaults.h"
#include "TestSupport.h"
#include "TableStandIn.h"
#include "TestWorld.h"
#include "state/DayFiles.h"
#include "app/window/Unit2.h"
#include "state/Deklar.h"
#include "state/ScheduleLookup.h"
#include "text/Cp1250.h"

namespace {

void WriteLines(const char* name, const std::vector<std::string>& utf8Lines)
{
    WriteBytes(QString::fromLatin1(name), Cp1250Lines(utf8Lines));
}

QByteArray FileBytes(const char* name) { return ReadBytes(QString::fromLatin1(name)); }

bool Exists(const char* name) { return std::filesystem::exists(std::filesystem::symlink_status(name)); }

// A disk on which the file `name` opens, but nothing written to it can be
// stored.
std::unique_ptr<FaultyDisk> MakeFullDisk(const char* name) { return std::make_unique<FaultyDisk>(name, 0); }

// Expands the change rows of a stored day file into the full table from its
// first row: every minute carries the cells of the last change row.
QByteArray ExpandedTable(const std::vector<std::string>& dayFile)
{
    std::vector<std::string> rows;
    const std::vector<std::string> changes(dayFile.begin() + 3, dayFile.end());
    const std::string first = ToCp1250(changes.front());
    int minuteOfDay = std::stoi(first.substr(38)) * 60 + std::stoi(first.substr(first.find(':', 38) + 1));
    std::string cells;
    std::size_t next = 0;
    for (int i = 0; i < 1435; ++i, minuteOfDay = (minuteOfDay + 1) % 1440) {
        const int h = minuteOfDay / 60;
        const int m = minuteOfDay % 60;
        const std::string key = std::to_string(h) + (m < 10 ? ":0" : ":") + std::to_string(m);
        if (next < changes.size()) {
            const std::string change = ToCp1250(changes[next]);
            if (change.substr(38) == key) {
                cells = change.substr(0, 38);
                ++next;
            }
        }
        rows.push_back(ToUtf8(cells + key));
    }
    return Cp1250Lines(rows);
}

// Writes the worked day's table into "1412.txt": its header, then the 1435
// rows of the minute table.
void WriteWorkedTable(TForm2& form)
{
    TableFile.Assign("1412.txt");
    TableFile.OpenWrite();
    for (const char* line : {"Datum dne: 14.12.2025", "Neděle, planeta: Slunce, tatva:_Tejas", "", ""}) {
        TableFile.WriteText(ToCp1250(line));
        TableFile.WriteLine();
    }
    form.Nacti_cas();
    TableFile.CloseFile();
}

}  // namespace

class TestDayFiles : public QObject {
    Q_OBJECT

private slots:
    void init() { world_.emplace(); }

    void lookupsMatchOnlyAtTheTimeColumn_data();
    void lookupsMatchOnlyAtTheTimeColumn();
    void lookupsKeepTheCellsWithoutSchedules();
    void fullTableOfTheWorkedDay();
    void secondTableIsTheAnalysedDayAgain();
    void unwritableTableIsReportedAndNotOpened_data();
    void unwritableTableIsReportedAndNotOpened();
    void dayFileNames_data();
    void dayFileNames();
    void compressionKeepsChangeRows();
    void compressedWorkedDay();
    void packerMatchesTheCompressionOfTheFile_data();
    void packerMatchesTheCompressionOfTheFile();
    void failedCompressionLeavesTheDayFile();
    void corrections_data();
    void corrections();
    void correctionOfAMissingFileDoesNothing();
    void failedCorrectionLeavesTheDayFile();

private:
    std::optional<TestWorldWithTables> world_;
};

// A hand-made "t.txt" holds 11:05 before 1:05 and 7:05 twice; "t1.txt" holds
// 11:05 and 1:05. Only a key at the time column counts, the first such line
// wins, and a miss keeps the earlier cell. The held lines answer the same.
// clang-format off
void TestDayFiles::lookupsMatchOnlyAtTheTimeColumn_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tattva");
    QTest::addColumn<QString>("planet");
    QTest::addColumn<QString>("lineBuffer");
    QTest::addColumn<bool>("found");
    for (const bool held : {false, true}) {
        const char* mode = held ? "held " : "file ";
        QTest::addRow("%s1:05 not inside 11:05", mode)
            << held << "1:05" << "SLUNCE  TEJAS    Wayu:     " << "Venuše:  " << "Venuše:  1:05 " << true;
        QTest::addRow("%s11:05", mode)
            << held << "11:05" << "SLUNCE  TEJAS    Akaša:    " << "Slunce:  " << "Slunce:  11:05" << true;
        QTest::addRow("%sfirst of two lines", mode)
            << held << "7:05" << "SLUNCE  TEJAS    Tejas:    " << "(planet)" << "Venuše:  1:05 " << true;
        QTest::addRow("%sthree-character key", mode)
            << held << "1:0" << "SLUNCE  TEJAS    Wayu:     " << "Venuše:  " << "Venuše:  1:05 " << true;
        QTest::addRow("%sno match", mode)
            << held << "9:59" << "(tattva)" << "(planet)" << "Venuše:  1:05 " << false;
    }
}
// clang-format on

void TestDayFiles::lookupsMatchOnlyAtTheTimeColumn()
{
    QFETCH(bool, held);
    QFETCH(QString, key);
    QFETCH(QString, tattva);
    QFETCH(QString, planet);
    QFETCH(QString, lineBuffer);
    QFETCH(bool, found);

    ScratchDir scratch;
    WriteLines("t.txt", {"SLUNCE  TEJAS    Akaša:       11:05", "SLUNCE  TEJAS    Wayu:        1:05 ",
                         "SLUNCE  TEJAS    Tejas:       7:05 ", "SLUNCE  TEJAS    Apas:        7:05 "});
    WriteLines("t1.txt", {"Slunce:  11:05", "Venuše:  1:05 "});
    SunriseText = "(tattva)";
    SunsetText = "(planet)";
    MinuteKey = key.toStdString();
    {
        std::optional<HeldSchedules> schedules;
        if (held)
            schedules.emplace();
        FindTattvaStart();
        FindPlanetStart();
    }
    QCOMPARE(ToUtf8(SunriseText), tattva.toStdString());
    QCOMPARE(ToUtf8(SunsetText), planet.toStdString());
    QCOMPARE(ToUtf8(NextSunriseText), lineBuffer.toStdString());
    QCOMPARE(AlmanacFound, found);
}

void TestDayFiles::lookupsKeepTheCellsWithoutSchedules()
{
    ScratchDir scratch;
    SunriseText = "tattva";
    SunsetText = "planet";
    NextSunriseText = "buffer";
    MinuteKey = "7:05";
    FindTattvaStart();
    FindPlanetStart();
    {
        const HeldSchedules schedules;
        FindTattvaStart();
        FindPlanetStart();
    }
    QCOMPARE(SunriseText, std::string("tattva"));
    QCOMPARE(SunsetText, std::string("planet"));
    QCOMPARE(NextSunriseText, std::string("buffer"));
    QVERIFY(TakeIoError() != 0);
}

// The worked example's "t2.txt": 1435 rows from 7:05 to 6:59, each minute
// with the cells of the last change, opened in the editor afterwards.
void TestDayFiles::fullTableOfTheWorkedDay()
{
    ScratchDir scratch;
    const std::vector<std::string>& opened = world_->opened;
    DialogRecorder dialogs;
    TForm2 form;
    PrepareWorkedDay();

    form.TatvyxDblClick(nullptr);

    const QByteArray table = FileBytes("t2.txt");
    QCOMPARE(table, ExpandedTable(kWorkedDayFile));
    const QList<QByteArray> rows = table.split('\n');
    QCOMPARE(rows.size(), 1436);  // the last CR LF leaves an empty piece
    QCOMPARE(rows[0], Cp1250Lines({"SLUNCE  TEJAS    Akaša:     Slunce:   7:05"}).chopped(1));
    QCOMPARE(rows[24], Cp1250Lines({"SLUNCE  TEJAS    Wayu:      Slunce:   7:29"}).chopped(1));
    QCOMPARE(rows[45], Cp1250Lines({"SLUNCE  TEJAS    Wayu:      Venuše:   7:50"}).chopped(1));
    QCOMPARE(rows[1434], Cp1250Lines({"SLUNCE  TEJAS    Apas:      Merkur:   6:59"}).chopped(1));
    // 23:59 is row 1015, midnight row 1016 (lengths without CR LF).
    QVERIFY(rows[1014].endsWith("23:59\r"));
    QCOMPARE(rows[1014].size() - 1, 43);
    QVERIFY(rows[1015].endsWith(" 0:00\r"));
    QCOMPARE(rows[1015].size() - 1, 42);

    QCOMPARE(SunriseHour, std::uint16_t{6});
    QCOMPARE(SunriseMinute, std::uint16_t{59});
    QCOMPARE(MinuteKey, std::string("6:59"));
    QCOMPARE(form.Gauge3.Progress(), 100);
    QVERIFY(!form.Gauge3.Visible());
    QCOMPARE(opened, std::vector<std::string>{"t2.txt"});
    QVERIFY(dialogs.messages.empty());
}

// Without an analysis in between, the next table is again the analysed day's
// from its sunrise, not a table that goes on from the minute the first ended.
void TestDayFiles::secondTableIsTheAnalysedDayAgain()
{
    ScratchDir scratch;
    TForm2 form;
    PrepareWorkedDay();
    form.TatvyxDblClick(nullptr);
    const QByteArray first = FileBytes("t2.txt");
    form.TatvyxDblClick(nullptr);

    QCOMPARE(FileBytes("t2.txt"), first);
    QCOMPARE(first, ExpandedTable(kWorkedDayFile));
    QCOMPARE(SunriseHour, std::uint16_t{6});
    QCOMPARE(SunriseMinute, std::uint16_t{59});
}

// "t2.txt" that cannot be created (a folder of that name) or not stored
// completely (a full disk): the message, no editor, no partial file left.
void TestDayFiles::unwritableTableIsReportedAndNotOpened_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("cannot be created") << false;
    QTest::newRow("disk full") << true;
}

void TestDayFiles::unwritableTableIsReportedAndNotOpened()
{
    QFETCH(bool, fullDisk);
    ScratchDir scratch;
    const std::vector<std::string>& opened = world_->opened;
    DialogRecorder dialogs;
    TForm2 form;
    PrepareWorkedDay();
    std::unique_ptr<FaultyDisk> full;
    if (fullDisk)
        full = MakeFullDisk(".ombrava-t2.txt.tmp");  // the table is written beside "t2.txt"
    else
        std::filesystem::create_directory("t2.txt");

    form.TatvyxDblClick(nullptr);

    QCOMPARE(dialogs.messages, std::vector<std::string>{"Soubor nelze zapsat: t2.txt"});
    QVERIFY(opened.empty());
    QVERIFY(!form.Gauge3.Visible());
    QCOMPARE(Exists("t2.txt"), !fullDisk);  // the folder stays, the partial file goes
}

// clang-format off
void TestDayFiles::dayFileNames_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    QTest::newRow("1.3.") << "1.3." << "0103.txt" << true;
    QTest::newRow("29.2.") << "29.2." << "2902.txt" << true;
    QTest::newRow("14.12.") << "14.12." << "1412.txt" << true;
    QTest::newRow("5.11.") << "5.11." << "0511.txt" << true;
    QTest::newRow("no final dot") << "1.3" << "01.txt" << true;
    QTest::newRow("empty") << "" << ".txt" << false;
    QTest::newRow("dots only") << ".." << ".txt" << false;
    QTest::newRow("letters") << "a.b." << "0a0b.txt" << false;
    QTest::newRow("slash") << "/1.2." << "/102.txt" << false;
    QTest::newRow("climbing") << "./../." << "/..txt" << false;
}
// clang-format on

void TestDayFiles::dayFileNames()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(bool, usable);
    RecordDate = key.toStdString();
    MakeDayFileName();
    QCOMPARE(QString::fromStdString(DayFileName), name);
    QCOMPARE(IsDayFileName(DayFileName), usable);
}

// Each row is compared with the row right before it in the full file, so a
// cell that returns to an earlier value is written again; the second empty
// header line is dropped.
void TestDayFiles::compressionKeepsChangeRows()
{
    ScratchDir scratch;
    const std::string a = "MERKUR  WAYU     Akaša:     Merkur:   ";
    const std::string b = "MERKUR  WAYU     Wayu:      Merkur:   ";
    WriteLines("0101.txt", {"Datum dne: 1.1.2025", "Středa, planeta: Merkur, tatva:_Wayu", "", "", a + "7:05",
                            a + "7:06", b + "7:07", b + "7:08", a + "7:09", a + "7:10"});
    DayFileName = "0101.txt";
    QVERIFY(CompressDayFile());
    QCOMPARE(FileBytes("0101.txt"), Cp1250Lines({"Datum dne: 1.1.2025", "Středa, planeta: Merkur, tatva:_Wayu", "",
                                                 a + "7:05", b + "7:07", a + "7:09"}));
    QVERIFY(!Exists("p.txt"));
}

// Header, 1435 rows by the minute table, compression: the stored worked day.
void TestDayFiles::compressedWorkedDay()
{
    ScratchDir scratch;
    TForm2 form;
    PrepareWorkedDay();
    WriteWorkedTable(form);
    QCOMPARE(FileBytes("1412.txt").count('\n'), 1439);

    DayFileName = "1412.txt";
    QVERIFY(CompressDayFile());
    QCOMPARE(FileBytes("1412.txt"), Cp1250Lines(kWorkedDayFile));
    QCOMPARE(kWorkedDayFile.size(), std::size_t{84});
    QVERIFY(!Exists("p.txt"));
}

// The stored form built from the lines as they are written is, byte for byte,
// the compression of a file of those lines; a line that would read back
// otherwise from a file is reported.
void TestDayFiles::packerMatchesTheCompressionOfTheFile_data()
{
    QTest::addColumn<int>("tables");      // tables in a row, without an analysis between
    QTest::addColumn<bool>("schedules");  // else the cells carry what they held
    QTest::addColumn<QByteArray>("cell");
    QTest::newRow("worked day") << 1 << true << QByteArray();
    QTest::newRow("second table from the last minute") << 2 << true << QByteArray();
    QTest::newRow("no schedules, short cells") << 1 << false << QByteArray("tattva");
    QTest::newRow("no schedules, a cell with a CR") << 1 << false << QByteArray("tat\rva");
    QTest::newRow("no schedules, a cell with a Ctrl-Z") << 1 << false << QByteArray("tat\x1ava");
}

void TestDayFiles::packerMatchesTheCompressionOfTheFile()
{
    QFETCH(int, tables);
    QFETCH(bool, schedules);
    QFETCH(QByteArray, cell);
    ScratchDir scratch;
    TForm2 form;
    PrepareWorkedDay();
    if (!schedules) {
        std::filesystem::remove("t.txt");
        std::filesystem::remove("t1.txt");
        SunriseText = cell.toStdString();
        SunsetText = "planet";
    }
    for (int i = 0; i < tables; ++i)
        WriteWorkedTable(form);
    DayFilePacker packer;
    const QList<QByteArray> lines = FileBytes("1412.txt").split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        packer.Add(lines[i].chopped(1).toStdString());
    const bool exact = !cell.contains('\r') && !cell.contains('\x1a');
    QCOMPARE(packer.Exact(), exact);

    DayFileName = "1412.txt";
    QVERIFY(CompressDayFile());
    if (exact) {
        QCOMPARE(QByteArray::fromStdString(packer.Bytes()), FileBytes("1412.txt"));
        QCOMPARE(packer.LastLine(), PackLine);
        QCOMPARE(packer.Prefix(), PackPrefix);
    }
}

// "p.txt" on a full disk: the day file stays as it was and no "p.txt" is left.
void TestDayFiles::failedCompressionLeavesTheDayFile()
{
    ScratchDir scratch;
    const std::vector<std::string> uncompressed = {"Datum dne: 1.1.2025", "x", "", "",
                                                   "MERKUR  WAYU     Akaša:     Merkur:   7:05"};
    WriteLines("0101.txt", uncompressed);
    const auto full = MakeFullDisk("p.txt");
    DayFileName = "0101.txt";
    QVERIFY(!CompressDayFile());
    QCOMPARE(FileBytes("0101.txt"), Cp1250Lines(uncompressed));
    QVERIFY(!Exists("p.txt"));
}

// Hand-made stored day files. The start correction moves every row before the
// first row in hour 3 one hour earlier; the end correction every row before the
// first row in hour 2 one hour later. Both keep the hour at position 39 with
// ":" right after it.
// clang-format off
void TestDayFiles::corrections_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<QStringList>("hoursBefore");
    QTest::addColumn<QStringList>("hoursAfter");
    QTest::newRow("start, no hour 3: all earlier")
        << true << QStringList{"7:05", "10:08", "0:12", "2:41"} << QStringList{"6:05", "9:08", "23:12", "1:41"};
    QTest::newRow("start, stops at hour 3")
        << true << QStringList{"23:59", "0:12", "3:05", "4:00", "2:30"}
        << QStringList{"22:59", "23:12", "3:05", "4:00", "2:30"};
    QTest::newRow("end, no hour 2: all later")
        << false << QStringList{"7:05", "9:30", "10:08", "23:59", "0:12", "1:41", "3:05"}
        << QStringList{"8:05", "10:30", "11:08", "0:59", "1:12", "2:41", "4:05"};
    QTest::newRow("end, a damaged hour of 99 keeps its width")
        << false << QStringList{"98:05", "99:10", "2:00"} << QStringList{"99:05", "99:10", "2:00"};
    QTest::newRow("end, stops at hour 2")
        << false << QStringList{"6:05", "9:17", "23:41", "1:41", "2:05", "2:29", "1:00"}
        << QStringList{"7:05", "10:17", "0:41", "2:41", "2:05", "2:29", "1:00"};
}
// clang-format on

void TestDayFiles::corrections()
{
    QFETCH(bool, start);
    QFETCH(QStringList, hoursBefore);
    QFETCH(QStringList, hoursAfter);
    ScratchDir scratch;
    const std::string cells = "SATURN  AKÁŠA    Apas:      Mars:     ";
    const std::vector<std::string> header = {"Datum dne: 28.3.2026", "Sobota, planeta: Saturn, tatva:_Akáša", ""};
    std::vector<std::string> before = header;
    std::vector<std::string> after = header;
    for (const QString& hour : hoursBefore)
        before.push_back(cells + hour.toStdString());
    for (const QString& hour : hoursAfter)
        after.push_back(cells + hour.toStdString());
    WriteLines("2803.txt", before);

    QVERIFY(start ? CorrectSummerStart("2803.txt") : CorrectSummerEnd("2803.txt"));
    QCOMPARE(FileBytes("2803.txt"), Cp1250Lines(after));
    QVERIFY(!Exists("pom.txt"));

    // The same correction of the lines in memory (what a month run hands on)
    // gives the lines of the corrected file.
    std::vector<std::string> lines;
    for (const std::string& line : before)
        lines.push_back(ToCp1250(line));
    if (start)
        CorrectSummerStartLines(lines);
    else
        CorrectSummerEndLines(lines);
    QByteArray joined;
    for (const std::string& line : lines)
        joined += QByteArray::fromStdString(line) + "\r\n";
    QCOMPARE(joined, Cp1250Lines(after));
}

void TestDayFiles::correctionOfAMissingFileDoesNothing()
{
    ScratchDir scratch;
    SetIoError(5);  // an error left over from earlier file work is not this file's
    QVERIFY(CorrectSummerStart("2803.txt"));
    QVERIFY(CorrectSummerEnd("2803.txt"));
    QVERIFY(!Exists("2803.txt"));
    QVERIFY(!Exists("pom.txt"));
}

// "pom.txt" on a full disk: the day file stays as it was and no "pom.txt" is left.
void TestDayFiles::failedCorrectionLeavesTheDayFile()
{
    ScratchDir scratch;
    const std::vector<std::string> stored = {"Datum dne: 28.3.2026", "x", "",
                                             "SATURN  AKÁŠA    Akaša:     Saturn:   7:05"};
    WriteLines("2803.txt", stored);
    auto full = MakeFullDisk("pom.txt");
    QVERIFY(!CorrectSummerStart("2803.txt"));
    QCOMPARE(FileBytes("2803.txt"), Cp1250Lines(stored));
    QVERIFY(!Exists("pom.txt"));

    full.reset();
    full = MakeFullDisk("pom.txt");
    QVERIFY(!CorrectSummerEnd("2803.txt"));
    QCOMPARE(FileBytes("2803.txt"), Cp1250Lines(stored));
    QVERIFY(!Exists("pom.txt"));
}

QTEST_MAIN(TestDayFiles)
#include "test_day_files.moc"
