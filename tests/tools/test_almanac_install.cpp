// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "AlmanacToolRun.h"
#include "SystemParts.h"
#include "TestSupport.h"

using namespace almanac_test;
namespace fs = std::filesystem;

namespace {

// Everything below a folder, links not followed: path -> kind and contents.
std::map<std::string, std::string> Snapshot(const QString& root)
{
    // Keyed by relative path, so two snapshots compare equal with == whatever order the folders
    // were walked in.
    std::map<std::string, std::string> items;
    std::error_code ec;
    // The error_code forms make a walk that fails end early instead of throwing; a root that
    // cannot be opened gives an empty map.
    for (fs::recursive_directory_iterator it(root.toStdString(), ec), end; it != end; it.increment(ec)) {
        const fs::path path = it->path();
        const std::string name = fs::relative(path, root.toStdString()).string();
        // symlink_status looks at the entry itself, so a dangling link still counts as a link, and
        // a FIFO is recorded without being opened, which could block the test.
        switch (fs::symlink_status(path).type()) {
        case fs::file_type::regular:
            items[name] = "file " + ReadBytes(QString::fromStdString(path.string())).toStdString();
            break;
        // The link's target text is kept, so a link pointed elsewhere shows up as a difference
        // even if both targets hold the same bytes.
        case fs::file_type::symlink: items[name] = "link " + fs::read_symlink(path).string(); break;
        case fs::file_type::directory: items[name] = "folder"; break;
        case fs::file_type::fifo: items[name] = "fifo"; break;
        default: items[name] = "other";
        }
    }
    return items;
}

const QStringList kPrague2024 = PlaceArgs(50.0755, 14.4378, 1, 2024);

// The expected output, byte for byte, of a run with kPrague2024. Tests that must tell a new
// almanac from this one use the year 2025 or a short made-up record instead.
QByteArray Sample() { return ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat")); }

}  // namespace

// Runs the real tool against a scratch folder and looks at what is on disk afterwards. An install
// writes the same almanac twice, to a working file and to a mapped one, and these tests hold it to
// both or neither: a refused run must leave the tree equal to a Snapshot taken just before it, and
// a successful one must leave two equal files with no temporaries beside them.
class TestAlmanacInstall : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: a slot ending in _data fills the table for the slot
    // without that ending, which then runs once for each row.
    void installsBothFiles();
    void defaultPlaces();
    void failuresChangeNothing_data();
    void failuresChangeNothing();
    void forceReplacesOnlyRegularFiles_data();
    void forceReplacesOnlyRegularFiles();
    void leftoversNeverBlockARetry_data();
    void leftoversNeverBlockARetry();
};

void TestAlmanacInstall::installsBothFiles()
{
    // The steps below share one scratch folder and build on each other: the files of the first
    // install are what the later runs refuse to touch or replace, so their order matters.
    ScratchDir scratch;
    const QString home = scratch.file("home");
    const QString working = home + QStringLiteral("/s.dat");
    const QString mapped = scratch.driveC() + QStringLiteral("/dech/s.dat");
    const QList<QPair<QString, QString>> env{{QStringLiteral("OMBRAVA_HOME"), home}};
    const QStringList install = kPrague2024 + QStringList{"--install"};

    // Into folders that do not exist yet.
    Run r = RunTool(install, env);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("ombrava-almanac: wrote 366 days to %1 and %2\n").arg(working, mapped));
    QCOMPARE(ReadBytes(working), Sample());
    QCOMPARE(ReadBytes(mapped), Sample());

    // A second run leaves both alone.
    const auto before = Snapshot(scratch.path());
    // The year 2025 gives different contents, so a wrongly replaced file could not pass for the
    // old one in the snapshot.
    r = RunTool(PlaceArgs(50.0755, 14.4378, 1, 2025) + QStringList{"--install"}, env);
    QCOMPARE(r.exitCode, 1);
    // Both files exist here, and the refusal names the working one.
    QCOMPARE(r.err, QStringLiteral("ombrava-almanac: %1 exists; give --force to replace it\n").arg(working));
    QVERIFY(Snapshot(scratch.path()) == before);

    // Without the working file the refusal names the mapped one, and still writes neither.
    QVERIFY(QFile::remove(working));
    r = RunTool(install, env);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(mapped + QStringLiteral(" exists; give --force")), qPrintable(r.err));
    QVERIFY(!QFile::exists(working));
    // Puts the working file back, so that the forced run meets two existing files and not one.
    WriteBytes(working, Sample());

    // --force replaces both with the same new almanac; nothing else is left.
    r = RunTool(PlaceArgs(50.0755, 14.4378, 1, 2025) + QStringList{"--install", "--force"}, env);
    QCOMPARE(r.exitCode, 0);
    const QByteArray fresh = ReadBytes(working);
    // 2025 has 365 days, yet the almanac still holds 366 records of three lines each (day,
    // sunrise, sunset), 1098 lines in all.
    QCOMPARE(CrLfLines(fresh).size(), 366 * 3);
    // Without this, a forced run that left the old files in place would pass the comparison of the
    // two copies below.
    QVERIFY(fresh != Sample());
    QCOMPARE(ReadBytes(mapped), fresh);
    QCOMPARE(FilesIn(home), QStringList{"s.dat"});
    QCOMPARE(FilesIn(scratch.driveC() + QStringLiteral("/dech")), QStringList{"s.dat"});
}

void TestAlmanacInstall::defaultPlaces()
{
    if (test_support::WindowsPaths())
        QSKIP("Windows' own places are %USERPROFILE%\\Ombrava and the real drive C, which a test does not write");
    ScratchDir scratch;
    // Without OMBRAVA_HOME and OMBRAVA_DRIVE_C: ~/Ombrava and
    // $XDG_DATA_HOME/ombrava/drive_c, as the program itself maps them.
    const Run r =
        RunTool(kPrague2024 + QStringList{"--install"}, {{QStringLiteral("HOME"), scratch.path()},
                                                         {QStringLiteral("XDG_DATA_HOME"), scratch.file("xdg")},
                                                         {QStringLiteral("OMBRAVA_HOME"), QString()},
                                                         {QStringLiteral("OMBRAVA_DRIVE_C"), QString()}});
    QCOMPARE(r.exitCode, 0);
    // HOME is the scratch folder itself, so ~/Ombrava/s.dat is Ombrava/s.dat below it; the mapped
    // copy follows XDG_DATA_HOME, which is xdg below the same folder.
    QCOMPARE(ReadBytes(scratch.file("Ombrava/s.dat")), Sample());
    QCOMPARE(ReadBytes(scratch.file("xdg/ombrava/drive_c/dech/s.dat")), Sample());
}

void TestAlmanacInstall::failuresChangeNothing_data()
{
    // The first word picks the side that is obstructed, "home" for the working file and "dech" for
    // the mapped one; the second says what stands in the way.
    QTest::addColumn<QString>("setup");
    // A piece of the error text, searched for and not compared whole, since the paths in it begin
    // with the scratch folder. Where a folder is a file, the error names s.dat.tmp; in the other
    // rows it names s.dat.
    QTest::addColumn<QString>("reason");

    // The working file is written first, so each failure at the mapped file
    // comes after the working file would have been ready.
    QTest::newRow("mapped folder is a file")
        << "dech file" << QStringLiteral("dech/s.dat.tmp: ") + test_support::FolderIsAFileError();
    QTest::newRow("mapped almanac is a link") << "dech link" << QStringLiteral("dech/s.dat is a symbolic link");
    QTest::newRow("mapped almanac is a folder") << "dech folder" << QStringLiteral("dech/s.dat is a folder");
    QTest::newRow("working almanac is a FIFO") << "home fifo" << QStringLiteral("home/s.dat is a FIFO");
    QTest::newRow("working folder is a file")
        << "home file" << QStringLiteral("home/s.dat.tmp: ") + test_support::FolderIsAFileError();
}

void TestAlmanacInstall::failuresChangeNothing()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    ScratchDir scratch;
    const QString home = scratch.file("home");
    const QString dech = scratch.driveC() + QStringLiteral("/dech");
    // A single day's record, so it can't be mistaken for the full almanac if a run replaces it.
    const QByteArray old = Cp1250Lines({"1.1.", "8.00", "16.00"});
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(scratch.driveC()));
    if (setup == "home file") {
        QVERIFY(QDir(home).removeRecursively());
        WriteBytes(home, old);
        // Checks that the obstacle is really there; with a folder still in its place the install
        // could succeed and the row would test something else.
        QVERIFY(QFileInfo(home).isFile());
    } else if (setup == "home fifo") {
        if (!test_support::HasFifos())
            QSKIP(qPrintable(test_support::NoFifosReason()));
        QVERIFY(test_support::MakeFifo(home + QStringLiteral("/s.dat")));
    } else {
        WriteBytes(home + QStringLiteral("/s.dat"), old);
    }
    if (setup == "dech file") {
        // removeRecursively also returns true for a folder that does not exist, so this works
        // whether or not dech has been made yet.
        QVERIFY(QDir(dech).removeRecursively());
        WriteBytes(dech, old);
        QVERIFY(QFileInfo(dech).isFile());
    } else {
        QVERIFY(QDir().mkpath(dech));
        if (setup == "dech tmp") {
            WriteBytes(dech + QStringLiteral("/s.dat"), old);
            WriteBytes(dech + QStringLiteral("/s.dat.tmp"), "left over");
        } else if (setup == "dech link") {
            if (!test_support::HasSymbolicLinks())
                QSKIP(qPrintable(test_support::NoSymbolicLinksReason()));
            // The link's target lies inside the scratch folder, so the snapshot also catches a
            // write that goes through the link.
            WriteBytes(scratch.file("elsewhere.dat"), old);
            QVERIFY(QFile::link(scratch.file("elsewhere.dat"), dech + QStringLiteral("/s.dat")));
        } else if (setup == "dech folder") {
            QVERIFY(QDir().mkpath(dech + QStringLiteral("/s.dat")));
        } else {
            WriteBytes(dech + QStringLiteral("/s.dat"), old);
        }
    }
    // Taken after the whole setup and right before the run, so any difference later is the tool's
    // doing.
    const auto before = Snapshot(scratch.path());

    // With --force an existing regular file is no reason to refuse, which leaves the row's
    // obstacle as the cause of the failure.
    const Run r = RunTool(kPrague2024 + QStringList{"--install", "--force"}, {{QStringLiteral("OMBRAVA_HOME"), home}});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QVERIFY(Snapshot(scratch.path()) == before);
}

void TestAlmanacInstall::forceReplacesOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    // Empty marks the one row in which the replacement must succeed.
    QTest::addColumn<QString>("reason");
    QTest::newRow("link to a file") << "link" << QStringLiteral("s.dat is a symbolic link");
    // A check that follows links would take this name for a free one; the link has to be refused
    // just like one that leads to a file.
    QTest::newRow("dangling link") << "dangling" << QStringLiteral("s.dat is a symbolic link");
    QTest::newRow("FIFO") << "fifo" << QStringLiteral("s.dat is a FIFO");
    QTest::newRow("folder") << "folder" << QStringLiteral("s.dat is a folder");
    QTest::newRow("regular file") << "file" << QString();
}

void TestAlmanacInstall::forceReplacesOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    ScratchDir scratch;
    const QString target = scratch.file("s.dat");
    // What the "link" row points at. It is part of the snapshot, so writing through the link would
    // be noticed.
    WriteBytes(scratch.file("other.dat"), "other");
    if ((kind == "link" || kind == "dangling") && !test_support::HasSymbolicLinks())
        QSKIP(qPrintable(test_support::NoSymbolicLinksReason()));
    if (kind == "link")
        QVERIFY(QFile::link(scratch.file("other.dat"), target));
    else if (kind == "dangling")
        QVERIFY(QFile::link(scratch.file("missing.dat"), target));
    else if (kind == "fifo") {
        if (!test_support::HasFifos())
            QSKIP(qPrintable(test_support::NoFifosReason()));
        QVERIFY(test_support::MakeFifo(target));
    } else if (kind == "folder")
        QVERIFY(QDir().mkpath(target));
    else
        WriteBytes(target, "old");
    const auto before = Snapshot(scratch.path());

    // Without --install the almanac goes to s.dat in the current folder, which is why the messages
    // name it without a path.
    const Run r = RunTool(kPrague2024 + QStringList{"--force"});
    if (reason.isEmpty()) {
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(ReadBytes(target), Sample());
        return;
    }
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QStringLiteral("ombrava-almanac: ") + reason +
                        QStringLiteral("; only a regular file is replaced, even with --force\n"));
    QVERIFY(Snapshot(scratch.path()) == before);
}

// What an install cut short by a kill leaves (its temporaries, an old copy
// under a second name, a journal never put in place, a damaged journal) is
// cleared by the next install, which then writes both copies.
void TestAlmanacInstall::leftoversNeverBlockARetry_data()
{
    QTest::addColumn<QStringList>("leftovers");  // below the scratch folder
    // These paths spell out drive_c and home, and must agree with scratch.driveC() and the home
    // folder of the test; otherwise the leftovers would lie where the install never looks and the
    // rows would prove nothing.
    QTest::newRow("mapped temporary") << QStringList{"drive_c/dech/s.dat.tmp"};
    QTest::newRow("both temporaries") << QStringList{"home/s.dat.tmp", "drive_c/dech/s.dat.tmp"};
    QTest::newRow("old copies") << QStringList{"home/s.dat.old.tmp", "drive_c/dech/s.dat.old.tmp"};
    QTest::newRow("journal never put in place") << QStringList{"home/s.dat.tmp", "home/s.dat.journal.tmp"};
    QTest::newRow("damaged journal") << QStringList{"home/s.dat.journal"};
}

void TestAlmanacInstall::leftoversNeverBlockARetry()
{
    QFETCH(QStringList, leftovers);
    ScratchDir scratch;
    const QString home = scratch.file("home");
    const QByteArray old = Cp1250Lines({"1.1.", "8.00", "16.00"});
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(scratch.driveC() + QStringLiteral("/dech")));
    WriteBytes(home + QStringLiteral("/s.dat"), old);
    WriteBytes(scratch.driveC() + QStringLiteral("/dech/s.dat"), old);
    // The same text goes into each leftover. It is no journal, which is what makes the "damaged
    // journal" row damaged.
    for (const QString& name : leftovers)
        WriteBytes(scratch.file(name), "left over");

    const Run r = RunTool(kPrague2024 + QStringList{"--install", "--force"}, {{QStringLiteral("OMBRAVA_HOME"), home}});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(ReadBytes(home + QStringLiteral("/s.dat")), Sample());
    QCOMPARE(ReadBytes(scratch.driveC() + QStringLiteral("/dech/s.dat")), Sample());
    // An exact list, so it fails on a leftover that survived as well as on a temporary of this
    // run.
    QCOMPARE(FilesIn(home), QStringList{"s.dat"});
    QCOMPARE(FilesIn(scratch.driveC() + QStringLiteral("/dech")), QStringList{"s.dat"});
}

// The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestAlmanacInstall)
#include "test_almanac_install.moc"
