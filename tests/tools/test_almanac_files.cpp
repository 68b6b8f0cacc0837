// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing the almanac into two files: both or neither, also when the second
// rename fails after the first file was replaced.

#include <QtTest>

#include <cerrno>
#include <cstdio>

#include "almanac/AlmanacFiles.h"
#include "AlmanacToolRun.h"
#include "TestSupport.h"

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
    return std::rename(from, to);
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

QTEST_GUILESS_MAIN(TestAlmanacFiles)
#include "test_almanac_files.moc"
