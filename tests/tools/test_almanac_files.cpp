// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing the almanac into two files: both or neither, also when the second
// rename fails after the first file was replaced.

#include <QtTest>

#include <cerrno>
#include <cstdio>

#include <optional>
#include <string>

#include "text/NativeFiles.h"
#include "almanac/AlmanacFiles.h"
#include "AlmanacToolRun.h"
#include "TestSupport.h"
#include "text/Services.h"

using namespace almanac_test;

namespace {

int g_renames = 0;
int g_failAt = 0;

// std::rename, failing at the g_failAt-th call.
int FailingRename(const char* from, const char* to)
{
    if (++g_renames == g_failAt) {
        errno = EIO;
        return -1;
    }
    return ReplaceSystemFileNamed(from, to);  // replaces the target, as rename() on POSIX
}

// Every name below a folder, folders with a trailing "/".
QStringList Tree(const QString& root)
{
    QStringList names;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        names.append(QDir(root).relativeFilePath(path) + (it.fileInfo().isDir() ? QStringLiteral("/") : QString()));
    }
    names.sort();
    return names;
}

}  // namespace

class TestAlmanacFiles : public QObject {
    Q_OBJECT

private slots:
    void secondRenameFails_data();
    void secondRenameFails();
    void bothWritten();
    void oldOnesKeptAsBak();
    void everyCutShortInstallIsFinished_data();
    void everyCutShortInstallIsFinished();
};

void TestAlmanacFiles::secondRenameFails_data()
{
    QTest::addColumn<bool>("firstExisted");
    QTest::addColumn<bool>("secondExisted");
    QTest::addColumn<bool>("keepBackup");
    for (const bool keep : {false, true}) {
        const char* kept = keep ? ", keeping .bak" : "";
        QTest::addRow("both existed%s", kept) << true << true << keep;
        QTest::addRow("first existed%s", kept) << true << false << keep;
        QTest::addRow("second existed%s", kept) << false << true << keep;
        QTest::addRow("neither existed%s", kept) << false << false << keep;
    }
}

void TestAlmanacFiles::secondRenameFails()
{
    QFETCH(bool, firstExisted);
    QFETCH(bool, secondExisted);
    QFETCH(bool, keepBackup);
    ScratchDir scratch;
    const QString first = scratch.file("home/s.dat");
    const QString second = scratch.file("c/dech/s.dat");
    QVERIFY(QDir().mkpath(scratch.file("home")));
    if (firstExisted)
        WriteBytes(first, "old first\r\n");
    if (secondExisted) {
        QVERIFY(QDir().mkpath(scratch.file("c/dech")));
        WriteBytes(second, "old second\r\n");
    }
    if (keepBackup)
        WriteBytes(first + ".bak", "older first\r\n");
    const QStringList before = Tree(scratch.path());

    g_renames = 0;
    g_failAt = 2;
    const std::string error =
        WriteFiles("new\r\n", {first.toStdString(), second.toStdString()}, true, &FailingRename, keepBackup);
    QCOMPARE(g_renames, 2);
    QCOMPARE(
        QString::fromStdString(error),
        QStringLiteral("cannot give %1.tmp the name %1: %2").arg(second, QString::fromLocal8Bit(std::strerror(EIO))));
    // The first file was replaced and has its old contents back; the folders
    // made for the second are gone, and no temporary file is left.
    QCOMPARE(Tree(scratch.path()), before);
    QCOMPARE(ReadBytes(first), firstExisted ? QByteArray("old first\r\n") : QByteArray());
    QCOMPARE(ReadBytes(second), secondExisted ? QByteArray("old second\r\n") : QByteArray());
    if (keepBackup)
        QCOMPARE(ReadBytes(first + ".bak"), QByteArray("older first\r\n"));
}

void TestAlmanacFiles::bothWritten()
{
    ScratchDir scratch;
    const QString first = scratch.file("s.dat");
    const QString second = scratch.file("dech/s.dat");
    WriteBytes(first, "old\r\n");
    g_renames = 0;
    g_failAt = 0;

    QCOMPARE(WriteFiles("new\r\n", {first.toStdString(), second.toStdString()}, true, &FailingRename), std::string());
    QCOMPARE(g_renames, 2);
    QCOMPARE(ReadBytes(first), QByteArray("new\r\n"));
    QCOMPARE(ReadBytes(second), QByteArray("new\r\n"));
    // The old first file kept under a second name while the second was renamed is gone.
    QCOMPARE(Tree(scratch.path()), (QStringList{"dech/", "dech/s.dat", "drive_c/", "drive_c/dech/", "s.dat"}));
}

void TestAlmanacFiles::oldOnesKeptAsBak()
{
    ScratchDir scratch;
    const QString first = scratch.file("s.dat");
    const QString second = scratch.file("dech/s.dat");
    const QString third = scratch.file("new/s.dat");
    WriteBytes(first, "old first\r\n");
    WriteBytes(first + ".bak", "older first\r\n");
    QVERIFY(QDir().mkpath(scratch.file("dech")));
    WriteBytes(second, "old second\r\n");
    g_renames = 0;
    g_failAt = 0;

    const std::vector<std::string> paths{first.toStdString(), second.toStdString(), third.toStdString()};
    QCOMPARE(WriteFiles("new\r\n", paths, true, &FailingRename, true), std::string());
    for (const QString& file : {first, second, third})
        QCOMPARE(ReadBytes(file), QByteArray("new\r\n"));
    // Each replaced file's old contents beside it, an older .bak replaced;
    // a file that was new has none.
    QCOMPARE(ReadBytes(first + ".bak"), QByteArray("old first\r\n"));
    QCOMPARE(ReadBytes(second + ".bak"), QByteArray("old second\r\n"));
    QCOMPARE(Tree(scratch.path()), (QStringList{"dech/", "dech/s.dat", "dech/s.dat.bak", "drive_c/", "drive_c/dech/",
                                                "new/", "new/s.dat", "s.dat", "s.dat.bak"}));

    // A folder where the .bak goes refuses the whole install.
    QVERIFY(QDir().mkpath(second + ".bak.d"));
    QVERIFY(QFile::remove(second + ".bak"));
    QVERIFY(QDir().rename(second + ".bak.d", second + ".bak"));
    QCOMPARE(QString::fromStdString(WriteFiles("newer\r\n", paths, true, &FailingRename, true)),
             second + ".bak is a folder; the old almanac is kept there, so only a regular file is replaced");
    QCOMPARE(ReadBytes(first), QByteArray("new\r\n"));
}

namespace {

// Thrown by the write check where a kill would end the process: nothing of
// the install runs after it.
struct Cut {};

}  // namespace

// An install of three copies (each old one kept as .bak) cut short at every
// one of its steps in turn, forward and while a failed rename is undone: the
// journal's replay then leaves every copy old or every one new, its .bak as
// the whole install leaves it, nothing else, and gives the note when the
// copies are new.
void TestAlmanacFiles::everyCutShortInstallIsFinished_data()
{
    QTest::addColumn<int>("failingRename");  // 0: none fails
    QTest::newRow("forward") << 0;
    QTest::newRow("undoing a failed second rename") << 2;
    QTest::newRow("undoing a failed third rename") << 3;
}

void TestAlmanacFiles::everyCutShortInstallIsFinished()
{
    QFETCH(int, failingRename);
    int cuts = 0;
    for (int cutAt = 1;; ++cutAt) {
        ScratchDir scratch;
        const std::vector<std::string> paths{scratch.file("home/s.dat").toStdString(),
                                             scratch.file("dech/s.dat").toStdString(),
                                             scratch.file("new/s.dat").toStdString()};
        QVERIFY(QDir().mkpath(scratch.file("home")) && QDir().mkpath(scratch.file("dech")));
        WriteBytes(scratch.file("home/s.dat"), "old\r\n");
        WriteBytes(scratch.file("home/s.dat.bak"), "older\r\n");
        WriteBytes(scratch.file("dech/s.dat"), "old\r\n");
        const QStringList treeBefore = Tree(scratch.path());
        InstallOptions options;
        options.keepBackup = true;
        options.journal = JournalPath(paths);
        options.note = "the place";
        options.rename = &FailingRename;
        g_renames = 0;
        g_failAt = failingRename;
        bool cut = false;
        {
            ScopedServices services;
            int steps = 0;
            services->writeCheck = [&steps, cutAt](const std::string&, std::string_view) {
                if (++steps == cutAt)
                    throw Cut{};
                return 0;
            };
            try {
                InstallFiles("new\r\n", paths, true, options);
            } catch (const Cut&) {
                cut = true;
            }
        }
        if (!cut)
            break;  // every step has been cut at
        ++cuts;
        const std::optional<std::string> note = FinishInstall(options.journal);
        if (note)
            EndInstall(options.journal);
        RemoveLeftovers(paths);
        const QByteArray first = ReadBytes(scratch.file("home/s.dat"));
        const bool isNew = first == "new\r\n";
        QVERIFY2(isNew || first == "old\r\n", qPrintable(QStringLiteral("cut at step %1").arg(cutAt)));
        QCOMPARE(ReadBytes(scratch.file("dech/s.dat")), first);
        QCOMPARE(QFile::exists(scratch.file("new/s.dat")), isNew);
        if (isNew)
            QCOMPARE(ReadBytes(scratch.file("new/s.dat")), first);
        QCOMPARE(note.has_value(), isNew);
        if (note)
            QCOMPARE(*note, std::string("the place"));
        QCOMPARE(ReadBytes(scratch.file("home/s.dat.bak")), QByteArray(isNew ? "old\r\n" : "older\r\n"));
        QCOMPARE(ReadBytes(scratch.file("dech/s.dat.bak")), QByteArray(isNew ? "old\r\n" : ""));
        QStringList tree = Tree(scratch.path());
        tree.removeAll(QStringLiteral("new/"));  // a folder made for the install may stay, empty
        QStringList expected = treeBefore;
        if (isNew)
            expected << "dech/s.dat.bak"
                     << "new/s.dat";
        expected.sort();
        QCOMPARE(tree, expected);
    }
    QVERIFY(cuts > 10);
}

QTEST_GUILESS_MAIN(TestAlmanacFiles)
#include "test_almanac_files.moc"
