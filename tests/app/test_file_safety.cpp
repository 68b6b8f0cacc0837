// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A day file or "t2.txt" is replaced only by a complete table: a write that
// fails at any row, a failed compression, or a crash at a chosen row (a child
// process that ends itself there with SIGKILL) leaves the old file exactly as
// it was, or no file, never a partial one; what a crash leaves is removed at
// the next start and at the next run. "t.txt" and "t1.txt" are created anew.

#include <QProcess>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AlmanacFixture.h"
#include "DayFileFixtures.h"
#include "SystemParts.h"
#include "TestSupport.h"
#include "TableStandIn.h"
#include "TestWorld.h"
#include "app/window/Unit2.h"
#include "state/Deklar.h"
#include "state/Schedules.h"
#include "text/Cp1250.h"
#include "text/Services.h"

namespace {

namespace fs = std::filesystem;

using WriteCheck = std::function<int(const std::string& name, std::string_view bytes)>;

// Counts the writes of the file `file` and calls `act` at the nth and every
// later one; the writes of other files pass.
WriteCheck AtWrite(const std::string& file, int nth, std::function<int()> act)
{
    auto count = std::make_shared<int>(0);
    return [=](const std::string& name, std::string_view) { return name == file && ++*count >= nth ? act() : 0; };
}

// A full disk from the nth write of `file` on.
WriteCheck FullDiskAt(const std::string& file, int nth)
{
    return AtWrite(file, nth, [] { return ENOSPC; });
}

QByteArray Bytes(const std::string& name) { return ReadBytes(QString::fromStdString(name)); }

bool Exists(const std::string& name) { return fs::exists(fs::symlink_status(name)); }

// Every name in the working folder, sorted, hidden ones included.
std::vector<std::string> FolderNames()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a cut-short run may leave: temporary tables, "p.txt", "pom.txt".
std::vector<std::string> Leftovers()
{
    std::vector<std::string> found;
    for (const std::string& name : FolderNames())
        if ((name.starts_with(".ombrava-") && name.ends_with(".tmp")) || name == "p.txt" || name == "pom.txt")
            found.push_back(name);
    return found;
}

// The contents of the day files of March in the working folder.
std::map<std::string, QByteArray> MarchFiles()
{
    std::map<std::string, QByteArray> files;
    for (int d = 1; d <= 31; ++d) {
        const std::string name = (d < 10 ? "0" : "") + std::to_string(d) + "03.txt";
        if (Exists(name))
            files[name] = Bytes(name);
    }
    return files;
}

const std::vector<std::string> kNotWritten0203 = {"Soubor nelze zapsat: 0203.txt"};

// The child process of the crash test: runs "III." of the year and summer
// start given, and kills itself at the chosen write of the chosen file.
int RunUntilCrash()
{
    const std::string file = qEnvironmentVariable("OMBRAVA_CRASH_FILE").toStdString();
    const int nth = qEnvironmentVariable("OMBRAVA_CRASH_WRITE").toInt();
    ScopedServices services;
    services->dialogs = nullptr;
    services->writeCheck = AtWrite(file, nth, []() -> int { test_support::KillThisProcess(); });
    ResetDeklar();
    TForm2 form;
    form.Edit2.SetText(qEnvironmentVariable("OMBRAVA_CRASH_YEAR").toStdString());
    form.Edit3.SetText(qEnvironmentVariable("OMBRAVA_CRASH_SUMMER").toStdString());
    form.Button12.Click();
    return 3;  // not killed: the chosen write never came
}

}  // namespace

class TestFileSafety : public QObject {
    Q_OBJECT

private slots:
    void init() { world_.emplace(); }

    void writeFailureKeepsTheOldDayFile_data();
    void writeFailureKeepsTheOldDayFile();
    void writeFailureKeepsTheOldFullTable_data();
    void writeFailureKeepsTheOldFullTable();
    void crashLeavesNoPartialDayFile_data();
    void crashLeavesNoPartialDayFile();
    void leftoversAreRemovedAtStartAndAtTheNextRun_data();
    void leftoversAreRemovedAtStartAndAtTheNextRun();
    void schedulesAreCreatedAnew_data();
    void schedulesAreCreatedAnew();

private:
    std::optional<TestWorldWithTables> world_;
};

// March of 2025 stands in the folder; "III." of 2026 fails at a chosen write
// of the table of 2.3. or of its stored form. 1.3. is rewritten, 2.3. keeps
// its old file byte for byte, the run ends there, nothing temporary is left.
void TestFileSafety::writeFailureKeepsTheOldDayFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("write");  // the table: 1 the header, 1 + n row n
    QTest::newRow("table, header") << ".ombrava-0203.txt.tmp" << 1;
    QTest::newRow("table, row 1") << ".ombrava-0203.txt.tmp" << 2;
    QTest::newRow("table, row 700") << ".ombrava-0203.txt.tmp" << 701;
    QTest::newRow("table, last row") << ".ombrava-0203.txt.tmp" << 1436;
    QTest::newRow("stored form (p.txt) of 2.3.") << "p.txt" << 2;
}

void TestFileSafety::writeFailureKeepsTheOldDayFile()
{
    QFETCH(QString, file);
    QFETCH(int, write);
    ScratchDir scratch;
    AlmanacFixture{}.Write(scratch);
    TForm2 form;
    form.Edit2.SetText("2025");
    form.Button12.Click();
    const std::map<std::string, QByteArray> old = MarchFiles();
    QCOMPARE(old.size(), std::size_t{31});

    world_->services->writeCheck = FullDiskAt(file.toStdString(), write);
    form.Edit2.SetText("2026");
    form.Button12.Click();

    QCOMPARE(world_->dialogs.messages, kNotWritten0203);
    const std::map<std::string, QByteArray> now = MarchFiles();
    QVERIFY(now.at("0103.txt") != old.at("0103.txt"));
    QVERIFY(now.at("0103.txt").startsWith("Datum dne: 1.3.2026\r\n"));
    for (const auto& [name, bytes] : old)
        if (name != "0103.txt")
            QVERIFY2(now.at(name) == bytes, name.c_str());
    QCOMPARE(Leftovers(), std::vector<std::string>());
    QVERIFY(!form.Gauge3.Visible());
}

// "t2.txt" of an earlier day stands; the next table fails at a chosen row:
// the old table stays byte for byte, the editor is not opened.
void TestFileSafety::writeFailureKeepsTheOldFullTable_data()
{
    QTest::addColumn<int>("write");  // row n is write n
    QTest::newRow("row 1") << 1;
    QTest::newRow("row 700") << 700;
    QTest::newRow("last row") << 1435;
}

void TestFileSafety::writeFailureKeepsTheOldFullTable()
{
    QFETCH(int, write);
    ScratchDir scratch;
    TForm2 form;
    const QByteArray old = Cp1250Lines({"SLUNCE  TEJAS    Akaša:     Slunce:   7:05", "an older table"});
    WriteBytes(QStringLiteral("t2.txt"), old);
    PrepareWorkedDay();

    world_->services->writeCheck = FullDiskAt(".ombrava-t2.txt.tmp", write);
    form.TatvyxDblClick(nullptr);

    QCOMPARE(world_->dialogs.messages, std::vector<std::string>{"Soubor nelze zapsat: t2.txt"});
    QCOMPARE(Bytes("t2.txt"), old);
    QVERIFY(world_->opened.empty());
    QCOMPARE(Leftovers(), std::vector<std::string>());

    // The same table without the fault replaces it and opens the editor.
    world_->services->writeCheck = {};
    SunriseHour = 7;
    SunriseMinute = 5;
    form.TatvyxDblClick(nullptr);
    QCOMPARE(Bytes("t2.txt").count('\n'), 1435);
    QCOMPARE(world_->opened, std::vector<std::string>{"t2.txt"});
    QCOMPARE(Leftovers(), std::vector<std::string>());
}

// A child process runs "III." and kills itself (SIGKILL, as kill -9) at a
// chosen write: in the table of 2.3., in its stored form, or in the
// summer-time correction of 2.3. at the end of the run. Afterwards every day
// file is absent, the old one or the complete new one, never partial; 2.3. is
// not the new one unless the crash came after it was stored. The next run
// removes what the crash left and writes every file complete.
void TestFileSafety::crashLeavesNoPartialDayFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("write");
    QTest::addColumn<bool>("overOldFiles");
    QTest::addColumn<bool>("secondDayStored");  // stored before the crash
    const char* table = ".ombrava-0203.txt.tmp";
    QTest::newRow("empty folder, 2.3. header") << table << 1 << false << false;
    QTest::newRow("empty folder, 2.3. row 700") << table << 701 << false << false;
    QTest::newRow("old files, 2.3. row 1") << table << 2 << true << false;
    QTest::newRow("old files, 2.3. row 700") << table << 701 << true << false;
    QTest::newRow("old files, 2.3. last row") << table << 1436 << true << false;
    QTest::newRow("old files, stored form of 2.3.") << "p.txt" << 2 << true << false;
    QTest::newRow("old files, correction of 2.3.") << "pom.txt" << 10 << true << true;
}

void TestFileSafety::crashLeavesNoPartialDayFile()
{
    QFETCH(QString, file);
    QFETCH(int, write);
    QFETCH(bool, overOldFiles);
    QFETCH(bool, secondDayStored);
    ScratchDir scratch;
    AlmanacFixture{}.Write(scratch);
    std::map<std::string, QByteArray> old;
    if (overOldFiles) {
        TForm2 form;
        form.Edit2.SetText("2025");
        form.Button12.Click();
        old = MarchFiles();
        QCOMPARE(old.size(), std::size_t{31});
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OMBRAVA_CRASH_FILE"), file);
    env.insert(QStringLiteral("OMBRAVA_CRASH_WRITE"), QString::number(write));
    env.insert(QStringLiteral("OMBRAVA_CRASH_YEAR"), QStringLiteral("2026"));
    env.insert(QStringLiteral("OMBRAVA_CRASH_SUMMER"), QStringLiteral("2.3."));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(scratch.path());
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const std::map<std::string, QByteArray> afterCrash = MarchFiles();
    const std::vector<std::string> left = Leftovers();

    // The next run, as the user repeats the month.
    TForm2 form;
    form.Edit2.SetText("2026");
    form.Edit3.SetText("2.3.");
    form.Button12.Click();
    QCOMPARE(Leftovers(), std::vector<std::string>());
    QVERIFY(world_->dialogs.messages.empty());
    const std::map<std::string, QByteArray> complete = MarchFiles();
    QCOMPARE(complete.size(), std::size_t{31});

    QCOMPARE(afterCrash.at("0103.txt"), complete.at("0103.txt"));
    for (const auto& [name, bytes] : afterCrash) {
        if (secondDayStored && name == "0203.txt")
            continue;  // below
        const bool isOld = old.count(name) && old.at(name) == bytes;
        const bool isNew = complete.at(name) == bytes;
        QVERIFY2(isOld || isNew, (name + " is partial").c_str());
    }
    if (secondDayStored) {
        // Stored, not yet corrected: the new table of 2.3. without the shift.
        QVERIFY(afterCrash.at("0203.txt").startsWith("Datum dne: 2.3.2026\r\n"));
        QVERIFY(afterCrash.at("0203.txt") != complete.at("0203.txt"));
        QCOMPARE(afterCrash.size(), std::size_t{31});
    } else {
        QCOMPARE(afterCrash.count("0203.txt") > 0, overOldFiles);
        if (overOldFiles)
            QCOMPARE(afterCrash.at("0203.txt"), old.at("0203.txt"));
        QCOMPARE(afterCrash.size(), overOldFiles ? std::size_t{31} : std::size_t{1});
        QVERIFY(!left.empty());  // the crash did leave its temporary file
    }
}

// Files of the names a cut-short run leaves are removed at the next start,
// the next month run and the next full table; other files, folders and links
// stay.
void TestFileSafety::leftoversAreRemovedAtStartAndAtTheNextRun_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("start") << "start";
    QTest::newRow("month run") << "month";
    QTest::newRow("full table") << "table";
}

void TestFileSafety::leftoversAreRemovedAtStartAndAtTheNextRun()
{
    QFETCH(QString, when);
    ScratchDir scratch;
    scratch.copyData();
    AlmanacFixture{}.Write(scratch);
    for (const char* name : {".ombrava-0203.txt.tmp", ".ombrava-t2.txt.tmp", "p.txt", "pom.txt", ".ombrava-notes.txt",
                             "notes.tmp", "target.txt"})
        WriteBytes(QString::fromLatin1(name), "partial\r\n");
    fs::create_directory(".ombrava-folder.tmp");
    std::vector<const char*> kept{".ombrava-notes.txt", "notes.tmp", "target.txt", ".ombrava-folder.tmp"};
    if (test_support::HasSymbolicLinks()) {
        fs::create_symlink("target.txt", ".ombrava-link.tmp");
        kept.push_back(".ombrava-link.tmp");
    } else {
        qInfo("no link named as a leftover: %s", qPrintable(test_support::NoSymbolicLinksReason()));
    }

    std::unique_ptr<TForm2> form;
    if (when == "start") {
        form = TForm2::Create();
    } else {
        form = std::make_unique<TForm2>();
        form->Edit2.SetText("2026");
        if (when == "month") {
            form->Button12.Click();
        } else {
            WriteBytes(QStringLiteral("t.txt"), Cp1250Lines(kWorkedTattvaSchedule));
            WriteBytes(QStringLiteral("t1.txt"), Cp1250Lines(kWorkedPlanetSchedule));
            form->TatvyxDblClick(nullptr);
        }
    }

    for (const char* name : {".ombrava-0203.txt.tmp", ".ombrava-t2.txt.tmp", "p.txt", "pom.txt"})
        QVERIFY2(!Exists(name), name);
    for (const char* name : kept)
        QVERIFY2(Exists(name), name);
    QCOMPARE(Bytes("target.txt"), QByteArray("partial\r\n"));
}

// An existing "t.txt" or "t1.txt" is replaced by a new file (a second name
// of the old one keeps the old bytes); a link at the name is replaced by the
// new file too, never written through: the file it named keeps its bytes.
void TestFileSafety::schedulesAreCreatedAnew_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("link");
    QTest::newRow("t.txt") << "t.txt" << false;
    QTest::newRow("t1.txt") << "t1.txt" << false;
    QTest::newRow("t.txt a link") << "t.txt" << true;
    QTest::newRow("t1.txt a link") << "t1.txt" << true;
}

void TestFileSafety::schedulesAreCreatedAnew()
{
    QFETCH(QString, file);
    QFETCH(bool, link);
    if (link && !test_support::HasSymbolicLinks())
        QSKIP(qPrintable(test_support::NoSymbolicLinksReason()));
    ScratchDir scratch;
    const std::string name = file.toStdString();
    const QByteArray old = "old schedule\r\n";
    WriteBytes(QStringLiteral("kept.txt"), old);
    if (link)
        fs::create_symlink("kept.txt", name);
    else
        fs::create_hard_link("kept.txt", name);

    DayRulerText = "SLUNCE  TEJAS    ";
    SunriseHourText = "7";
    SunriseMinuteText = "05";
    NextSunriseHourText = "7";
    SunsetHour = 16;
    SunsetMinute = 5;
    DayHourText = "45";
    NightHourText = "75";
    QVERIFY(WriteTattvaSchedule());
    QVERIFY(WritePlanetaryHours());

    const QByteArray written = Bytes(name);
    QCOMPARE(written, Cp1250Lines(name == "t.txt" ? kWorkedTattvaSchedule : kWorkedPlanetSchedule));
    QVERIFY(fs::is_regular_file(fs::symlink_status(name)));
    QCOMPARE(Bytes("kept.txt"), old);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("OMBRAVA_CRASH_FILE"))
        return RunUntilCrash();
    TestFileSafety test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_file_safety.moc"
