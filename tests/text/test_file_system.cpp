// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A file that replaces another is written beside it, flushed, closed and
// only then renamed over it, and the folder flushed after; a full disk or a
// failed rename at any moment leaves the old file byte for byte and nothing
// temporary. Only regular files are replaced or read: a FIFO, a device, a
// folder or a socket is refused at once, never waited on. A link at a
// temporary name is never written through.

#include <QTest>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "FifoFiles.h"
#include "FileFaults.h"
#include "TestSupport.h"
#include "text/FileSystem.h"
#include "text/TextFile.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) { return ReadBytes(QString::fromStdString(path)).toStdString(); }

void Write(const std::string& path, const std::string& bytes)
{
    WriteBytes(QString::fromStdString(path), QByteArray::fromStdString(bytes));
}

// Every name in `folder`, hidden ones included, sorted.
std::vector<std::string> Names(const std::string& folder = ".")
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Some bytes of every value, `size` long.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return bytes;
}

// Makes a socket file at `path` (bound, then closed: the name stays).
bool MakeSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

const std::string kOld = "old file\r\nkept as it was\r\n";

}  // namespace

class TestFileSystem : public QObject {
    Q_OBJECT

private slots:
    void writesBesideThenFlushesThenRenames();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void failedRenameKeepsTheOldFile();
    void smallFileSystemKeepsTheOldFile();
    void specialTargetsAreRefused_data();
    void specialTargetsAreRefused();
    void linksAtTemporaryNamesAreNotFollowed_data();
    void linksAtTemporaryNamesAreNotFollowed();
    void specialSourcesAreRefusedWithoutWaiting_data();
    void specialSourcesAreRefusedWithoutWaiting();
    void workingFilesAreNeverWrittenThroughSpecialFiles_data();
    void workingFilesAreNeverWrittenThroughSpecialFiles();
    void dayFileReplaceFlushesBeforeTheRename();
    void temporaryNames_data();
    void temporaryNames();
};

// The bytes go into ".ombrava-NAME.tmp" beside the target; it is flushed and
// closed before the rename, and the folder is flushed after it.
void TestFileSystem::writesBesideThenFlushesThenRenames()
{
    ScratchDir scratch;
    Write("out.pdf", kOld);
    const std::vector<std::string> before = Names();
    FaultyDisk disk;
    const std::string bytes = Pattern(200000);
    QVERIFY(WriteReplacing("out.pdf", bytes));
    QCOMPARE(Bytes("out.pdf"), bytes);
    QCOMPARE(Names(), before);
    const std::string temporary = ".ombrava-out.pdf.tmp";
    QCOMPARE(disk.calls,
             (std::vector<std::string>{"create " + temporary, "write " + temporary, "sync " + temporary,
                                       "close " + temporary, "replace " + temporary + " out.pdf", "sync folder"}));
}

// The disk fills up after `room` bytes of the new file: the call fails with
// ENOSPC, the old file (or none) stays, nothing temporary is left.
void TestFileSystem::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("old");
    QTest::newRow("no room, over an old file") << 0 << true;
    QTest::newRow("one byte") << 1 << true;
    QTest::newRow("64 KB of 130 KB") << 65536 << true;
    QTest::newRow("all but the last byte") << 130227 << true;
    QTest::newRow("64 KB, no old file") << 65536 << false;
}

void TestFileSystem::fullDiskKeepsTheOldFile()
{
    QFETCH(int, room);
    QFETCH(bool, old);
    ScratchDir scratch;
    if (old)
        Write("2026-03.pdf", kOld);
    const std::vector<std::string> before = Names();
    FaultyDisk disk(".ombrava-2026-03.pdf.tmp", static_cast<std::size_t>(room));

    const FileOutcome outcome = WriteReplacing("2026-03.pdf", Pattern(130228));

    QVERIFY(!outcome);
    QCOMPARE(outcome.code, ENOSPC);
    QCOMPARE(fs::exists("2026-03.pdf"), old);
    if (old)
        QCOMPARE(Bytes("2026-03.pdf"), kOld);
    QCOMPARE(Names(), before);
    QVERIFY(std::find(disk.calls.begin(), disk.calls.end(), "replace .ombrava-2026-03.pdf.tmp 2026-03.pdf") ==
            disk.calls.end());
}

void TestFileSystem::failedRenameKeepsTheOldFile()
{
    ScratchDir scratch;
    Write("copy.txt", kOld);
    const std::vector<std::string> before = Names();
    FaultyDisk disk({}, SIZE_MAX, true);
    const FileOutcome outcome = WriteReplacing("copy.txt", "new\r\n");
    QCOMPARE(outcome.code, EIO);
    QCOMPARE(Bytes("copy.txt"), kOld);
    QCOMPARE(Names(), before);
}

// A real full disk: a tmpfs of 64 KB (mounting needs root; elsewhere the
// injected full disk above stands for it).
void TestFileSystem::smallFileSystemKeepsTheOldFile()
{
    ScratchDir scratch;
    fs::create_directory("small");
    if (::mount("tmpfs", "small", "tmpfs", 0, "size=64k") != 0)
        QSKIP(qPrintable(QStringLiteral("no tmpfs mounted (%1): mounting needs root").arg(qt_error_string(errno))));
    struct Unmount {
        ~Unmount() { ::umount("small"); }
    } unmount;
    Write("small/2026-03.pdf", kOld);
    const FileOutcome outcome = WriteReplacing("small/2026-03.pdf", Pattern(130228));
    QCOMPARE(outcome.code, ENOSPC);
    QCOMPARE(Bytes("small/2026-03.pdf"), kOld);
    QCOMPARE(Names("small"), std::vector<std::string>{"2026-03.pdf"});
}

// A target that is no regular file is refused before anything is written;
// it stays what it was.
void TestFileSystem::specialTargetsAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("device /dev/null") << "device";
    QTest::newRow("folder") << "folder";
    QTest::newRow("socket") << "socket";
}

void TestFileSystem::specialTargetsAreRefused()
{
    QFETCH(QString, kind);
    ScratchDir scratch;
    std::string target = "target";
    FileKind expected = FileKind::Fifo;
    if (kind == "fifo") {
        QVERIFY(MakeFifo(target));
    } else if (kind == "device") {
        target = "/dev/null";
        expected = FileKind::Device;
    } else if (kind == "folder") {
        fs::create_directory(target);
        expected = FileKind::Folder;
    } else {
        QVERIFY(MakeSocket(target));
        expected = FileKind::Socket;
    }
    const std::vector<std::string> before = Names();
    FaultyDisk disk;

    FileOutcome outcome;
    QVERIFY(EndsWithoutWaitingOn(target, [&] { outcome = WriteReplacing(target, "new\r\n"); }));

    QCOMPARE(outcome.code, NotRegularFile);
    QCOMPARE(static_cast<int>(outcome.kind), static_cast<int>(expected));
    QCOMPARE(disk.calls, std::vector<std::string>());
    QCOMPARE(Names(), before);
    QCOMPARE(static_cast<int>(StandingAt(target)), static_cast<int>(expected));
    QVERIFY(!KindWords(expected).empty());
}

// A link planted at the temporary name, or standing at the target: the file
// it names keeps its bytes, the target gets the new file.
void TestFileSystem::linksAtTemporaryNamesAreNotFollowed_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("at the temporary name") << ".ombrava-out.txt.tmp";
    QTest::newRow("at the target") << "out.txt";
}

void TestFileSystem::linksAtTemporaryNamesAreNotFollowed()
{
    QFETCH(QString, link);
    ScratchDir scratch;
    Write("victim.txt", kOld);
    if (link != "out.txt")
        Write("out.txt", "previous\r\n");
    fs::create_symlink("victim.txt", link.toStdString());

    QVERIFY(WriteReplacing("out.txt", "new\r\n"));

    QCOMPARE(Bytes("victim.txt"), kOld);
    QCOMPARE(Bytes("out.txt"), std::string("new\r\n"));
    QVERIFY(!fs::is_symlink("out.txt"));
    QVERIFY(!fs::exists(fs::symlink_status(".ombrava-out.txt.tmp")));
}

// A FIFO without a writer, an endless device, a folder: refused at once by
// the whole-file reader and by a text file opened for reading.
void TestFileSystem::specialSourcesAreRefusedWithoutWaiting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("device /dev/zero") << "device";
    QTest::newRow("folder") << "folder";
}

void TestFileSystem::specialSourcesAreRefusedWithoutWaiting()
{
    QFETCH(QString, kind);
    ScratchDir scratch;
    std::string source = "s.dat";
    if (kind == "fifo")
        QVERIFY(MakeFifo(source));
    else if (kind == "device")
        source = "/dev/zero";
    else
        fs::create_directory(source);

    int code = 0;
    std::string bytes = "stale";
    bool opened = true;
    int pending = 0;
    QVERIFY(EndsWithoutWaitingOn(source, [&] {
        code = ReadRegularFile(source, bytes);
        TextFile file;
        opened = OpenForReading(file, source);
        file.Assign(source);
        file.OpenRead();
        pending = TakeIoError();
    }));
    QCOMPARE(code, NotRegularFile);
    QCOMPARE(bytes, std::string());
    QVERIFY(!opened);
    QCOMPARE(pending, NotRegularFile);
}

// The program's working files ("t.txt", "p.txt", the temporary tables) are
// created anew: a link at the name is removed, never written through; a FIFO
// or a device there fails the open at once and stays.
void TestFileSystem::workingFilesAreNeverWrittenThroughSpecialFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a file") << "link";
    QTest::newRow("link to /dev/null") << "device link";
    QTest::newRow("FIFO") << "fifo";
}

void TestFileSystem::workingFilesAreNeverWrittenThroughSpecialFiles()
{
    QFETCH(QString, kind);
    ScratchDir scratch;
    Write("victim.txt", kOld);
    if (kind == "link")
        fs::create_symlink("victim.txt", "p.txt");
    else if (kind == "device link")
        fs::create_symlink("/dev/null", "p.txt");
    else
        QVERIFY(MakeFifo("p.txt"));

    TextFile file;
    int openCode = -1;
    QVERIFY(EndsWithoutWaitingOn("p.txt", [&] {
        file.Assign("p.txt");
        file.OpenWriteAnew();
        openCode = TakeIoError();
        if (file.GetMode() != TextFile::Mode::Writing)
            return;
        file.WriteText("day\r\n");
        file.CloseFile();
    }));

    QCOMPARE(Bytes("victim.txt"), kOld);
    if (kind == "fifo") {
        QVERIFY(file.Failed());
        QCOMPARE(openCode, EEXIST);
        QVERIFY(fs::is_fifo("p.txt"));
        return;
    }
    QCOMPARE(openCode, 0);
    QVERIFY(!file.Failed());
    QVERIFY(fs::is_regular_file(fs::symlink_status("p.txt")));
    QCOMPARE(Bytes("p.txt"), std::string("day\r\n"));
}

// The day files' replace: the written temporary file is flushed before it
// is renamed, the folder after.
void TestFileSystem::dayFileReplaceFlushesBeforeTheRename()
{
    ScratchDir scratch;
    Write("0103.txt", kOld);
    Write("p.txt", "new day\r\n");
    FaultyDisk disk;
    QVERIFY(ReplaceFile("p.txt", "0103.txt"));
    QCOMPARE(Bytes("0103.txt"), std::string("new day\r\n"));
    QCOMPARE(disk.calls,
             (std::vector<std::string>{"sync p.txt", "close p.txt", "replace p.txt 0103.txt", "sync folder"}));
}

void TestFileSystem::temporaryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("temporary");
    QTest::newRow("bare") << "0103.txt"
                          << ".ombrava-0103.txt.tmp";
    QTest::newRow("in a folder") << "/home/u/2026-03.pdf"
                                 << "/home/u/.ombrava-2026-03.pdf.tmp";
    QTest::newRow("relative folder") << "rok/2026-07-15.txt"
                                     << "rok/.ombrava-2026-07-15.txt.tmp";
}

void TestFileSystem::temporaryNames()
{
    QFETCH(QString, name);
    QFETCH(QString, temporary);
    QCOMPARE(QString::fromStdString(TemporaryNameBeside(name.toStdString())), temporary);
}

QTEST_GUILESS_MAIN(TestFileSystem)
#include "test_file_system.moc"
