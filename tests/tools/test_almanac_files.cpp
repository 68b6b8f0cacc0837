// Writing the almanac into two files: both or neither, also when the second
// rename fails after the first file was replaced.

#include <QtTest>

#include <cerrno>
#include <cstdio>

#include "AlmanacFiles.h"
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
};

void TestAlmanacFiles::secondRenameFails_data()
{
    QTest::addColumn<bool>("firstExisted");
    QTest::addColumn<bool>("secondExisted");
    QTest::newRow("both existed") << true << true;
    QTest::newRow("first existed") << true << false;
    QTest::newRow("second existed") << false << true;
    QTest::newRow("neither existed") << false << false;
}

void TestAlmanacFiles::secondRenameFails()
{
    QFETCH(bool, firstExisted);
    QFETCH(bool, secondExisted);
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
    const QStringList before = Tree(scratch.path());

    g_renames = 0;
    g_failAt = 2;
    const std::string error = WriteFiles("new\r\n", {first.toStdString(), second.toStdString()}, true, &FailingRename);
    QCOMPARE(g_renames, 2);
    QCOMPARE(
        QString::fromStdString(error),
        QStringLiteral("cannot give %1.tmp the name %1: %2").arg(second, QString::fromLocal8Bit(std::strerror(EIO))));
    // The first file was replaced and has its old contents back; the folders
    // made for the second are gone, and no temporary file is left.
    QCOMPARE(Tree(scratch.path()), before);
    QCOMPARE(ReadBytes(first), firstExisted ? QByteArray("old first\r\n") : QByteArray());
    QCOMPARE(ReadBytes(second), secondExisted ? QByteArray("old second\r\n") : QByteArray());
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

QTEST_GUILESS_MAIN(TestAlmanacFiles)
#include "test_almanac_files.moc"
