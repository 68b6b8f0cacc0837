// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text files: line reading, writing, the pending I/O error code, erase and
// rename, and the mapping of file names to the file system.
#include <QFile>
#include <QtTest>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "SystemParts.h"
#include "TestSupport.h"
#include "text/Cp1250.h"
#include "text/ShortText.h"
#include "text/TextFile.h"

namespace {

// Goes from Windows-1250 by way of UTF-8 to a QString, so a name spelled with _cp can be joined to
// the QString paths that ReadBytes takes.
QString Q(const std::string& cp1250) { return QString::fromStdString(ToUtf8(cp1250)); }

// Sets or unsets an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, because the pointer from getenv may no longer
        // be valid once the variable has been set anew.
        if (const char* old = std::getenv(name))
            old_ = std::string(old);
        // Null unsets the variable, while "" is handed to qputenv as a value; driveCFallbacks
        // needs the two cases apart.
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // A failing QCOMPARE returns from the test function at once, and the destructor still puts the
    // old value back then, so later tests do not inherit the setting.
    ~EnvVar()
    {
        if (old_)
            qputenv(name_, QByteArray::fromStdString(*old_));
        else
            qunsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set before, which is not the same as set to an empty string:
    // the destructor unsets it in the first case and restores "" in the second.
    std::optional<std::string> old_;
};

// Asks AtEnd before each ReadLine, so an empty file gives an empty list rather than one empty
// line, and a final CR LF adds no line. The file must be open for reading.
std::vector<std::string> ReadAll(TextFile& file)
{
    std::vector<std::string> lines;
    while (!file.AtEnd())
        lines.push_back(file.ReadLine());
    return lines;
}

}  // namespace

// QtTest keeps the data rows in QVariant, which needs this declaration for the type in addColumn
// and QFETCH. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<std::string>)

class TextFileTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and each data row. The pending code is shared by
    // all TextFile objects and taking it clears it, so a code left by one test cannot make the
    // next one fail.
    void init() { TakeIoError(); }

    void readsLines_data();
    void readsLines();
    void readingPastTheEnd();
    void skipLine();
    void writesBytesExactly();
    void writeEmptiesAnExistingFile();
    void reopeningClosesFirst();
    void destructorClosesSilently();

    void missingFileLeavesOneCode();
    void failedWriteLeavesCodeForLaterOpen();
    void failingOperationReplacesPendingCode();
    void successLeavesPendingCode();
    void misuseRecordsErrors();
    void fullDiskIsNoticed();

    void eraseFile();
    void renameFile();
    void renameRefusesExistingTarget();
    void replaceFile();
    void nameIsCut();

    void nativePath_data();
    void nativePath();
    void driveCFallbacks();
    void readsThroughDriveC();
};

// Lines as ReadLine gives them; keep >= 0 reads with ReadLine(keep), which
// gives a line's first characters and goes on at the next line.
// clang-format off
void TextFileTest::readsLines_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("keep");
    QTest::addColumn<std::vector<std::string>>("lines");
    using Lines = std::vector<std::string>;
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << -1 << Lines{"a", "b"};
    QTest::newRow("final line end") << QByteArray("a\r\nb\r\n") << -1 << Lines{"a", "b"};
    // LF without a CR before it is an ordinary character: "a\nb\n" stays one line and keeps both
    // of its LFs.
    QTest::newRow("LF only is one line") << QByteArray("a\nb\n") << -1 << Lines{"a\nb\n"};
    QTest::newRow("empty line") << QByteArray("a\r\n\r\nb\r\n") << -1 << Lines{"a", "", "b"};
    // CR alone ends a line, so two in a row enclose an empty one.
    QTest::newRow("CR only") << QByteArray("a\r\rb") << -1 << Lines{"a", "", "b"};
    // At most one LF after a CR belongs to the line end; the second one is the first character of
    // the next line.
    QTest::newRow("one LF skipped") << QByteArray("a\r\n\nb") << -1 << Lines{"a", "\nb"};
    QTest::newRow("Ctrl-Z ends contents") << QByteArray("a\r\nb\x1a\r\nc\r\n") << -1 << Lines{"a", "b"};
    // The literal is split because a hex escape takes all hex digits that follow it, and the
    // letter "a" would be read as part of \x1a.
    QTest::newRow("Ctrl-Z first") << QByteArray("\x1a" "a") << -1 << Lines{};
    QTest::newRow("empty file") << QByteArray() << -1 << Lines{};
    QTest::newRow("Windows-1250 bytes") << QByteArray("N\xe1" "dech\r\n\x9e\r\n") << -1 << Lines{"N\xe1" "dech", "\x9e"};
    QTest::newRow("long line") << QByteArray(100000, 'x') << -1 << Lines{std::string(100000, 'x')};
    // A line exactly as long as the limit: after "ab" the CR LF must still be consumed, or the
    // next call would give an empty line before "cd".
    QTest::newRow("keep: lines shorter than the limit") << QByteArray("ab\r\ncd\r\n") << 2 << Lines{"ab", "cd"};
    QTest::newRow("keep: rest of a long line skipped") << QByteArray("abcdef\r\ngh\r\n") << 3 << Lines{"abc", "gh"};
    // Without a CR the whole contents are one line. Its first six characters are "1.1.", the LF
    // and "8"; all the rest is skipped as the tail of that line, so no second line comes.
    QTest::newRow("keep: LF only") << QByteArray("1.1.\n8.01\n16.10\n") << 6 << Lines{"1.1.\n8"};
    // Two characters are kept and "c" is skipped, then the Ctrl-Z stops the skipping. Running on
    // to the CR LF would wrongly give "f" as another line.
    QTest::newRow("keep: Ctrl-Z in the skipped rest ends the contents") << QByteArray("abc\x1a" "de\r\nf") << 2
                                                                         << Lines{"ab"};
    // Even when nothing is kept a call must move on by one line, otherwise the reading loop would
    // never end. Two lines give two empty strings.
    QTest::newRow("keep: nothing kept") << QByteArray("ab\r\ncd") << 0 << Lines{"", ""};
    QTest::newRow("keep: 10 MB line") << QByteArray(10 * 1024 * 1024, 'x') << 255 << Lines{std::string(255, 'x')};
}
// clang-format on

void TextFileTest::readsLines()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, keep);
    QFETCH(std::vector<std::string>, lines);
    // Declared before the TextFile and so destroyed after it: the file is closed before the folder
    // object goes. The tests in this class keep this order.
    ScratchDir dir;
    WriteBytes(dir.file("t.txt"), contents);
    TextFile file;
    file.Assign("t.txt");
    file.OpenRead();
    QCOMPARE(file.GetMode(), TextFile::Mode::Reading);
    std::vector<std::string> read;
    // The sign is tested before the cast, since -1 as std::size_t would be a huge limit rather
    // than "no limit".
    if (keep < 0)
        read = ReadAll(file);
    else
        while (!file.AtEnd())
            read.push_back(file.ReadLine(static_cast<std::size_t>(keep)));
    QCOMPARE(read, lines);
    file.CloseFile();
    QCOMPARE(TakeIoError(), 0);
    QVERIFY(!file.Failed());
}

void TextFileTest::readingPastTheEnd()
{
    ScratchDir dir;
    // clang-format off
    WriteBytes(dir.file("t.txt"), "a\r\nb\x1a" "c");
    // clang-format on
    TextFile file;
    file.Assign("t.txt");
    file.OpenRead();
    QCOMPARE(file.ReadLine(), std::string("a"));
    // The Ctrl-Z ends "b" as a line end would but is not consumed, so AtEnd holds from here on and
    // the "c" behind it stays out of reach.
    QCOMPARE(file.ReadLine(), std::string("b"));
    QVERIFY(file.AtEnd());
    QCOMPARE(file.ReadLine(), std::string());  // stays on the Ctrl-Z
    // SkipLine must not step over the Ctrl-Z either. Reading or skipping at the end is no error,
    // as the zero code below shows.
    file.SkipLine();
    QVERIFY(file.AtEnd());
    QCOMPARE(TakeIoError(), 0);
}

void TextFileTest::skipLine()
{
    ScratchDir dir;
    WriteBytes(dir.file("t.txt"), "first\r\n\nsecond\r\nthird");
    TextFile file;
    file.Assign("t.txt");
    file.OpenRead();
    // Takes "first", its CR and one LF. The second LF stays and opens the next line, the same rule
    // as in ReadLine.
    file.SkipLine();
    QCOMPARE(file.ReadLine(), std::string("\nsecond"));
    // "third" has no line end, so the skip stops where the contents stop.
    file.SkipLine();
    QVERIFY(file.AtEnd());
    QCOMPARE(TakeIoError(), 0);
}

void TextFileTest::writesBytesExactly()
{
    ScratchDir dir;
    TextFile file;
    file.Assign("out.txt");
    file.OpenWrite();
    QCOMPARE(file.GetMode(), TextFile::Mode::Writing);
    // Five characters fit, so "7:05:33" is cut to "7:05:", and that is what the file must end
    // with.
    const ShortText<5> cut = "7:05:33";
    file.WriteText("Nádech"_cp);
    file.WriteText(' ');
    file.WriteText(std::string_view("7:05"));
    // Two calls in a row give CR LF twice, which is the end of one line and then an empty line.
    // CloseFile adds neither a line end nor a Ctrl-Z after the last text.
    file.WriteLine();
    file.WriteLine();
    file.WriteText(cut);
    file.CloseFile();
    QCOMPARE(file.GetMode(), TextFile::Mode::Closed);
    QCOMPARE(TakeIoError(), 0);
    QVERIFY(!file.Failed());
    // clang-format off
    QCOMPARE(ReadBytes(dir.file("out.txt")), QByteArray("N\xe1" "dech 7:05\r\n\r\n7:05:"));
    // clang-format on
}

void TextFileTest::writeEmptiesAnExistingFile()
{
    ScratchDir dir;
    WriteBytes(dir.file("t.txt"), "old contents\r\n");
    TextFile file;
    file.Assign("t.txt");
    // Opening alone empties the file; no write follows, and the file must still exist with no
    // bytes in it.
    file.OpenWrite();
    file.CloseFile();
    QCOMPARE(TakeIoError(), 0);
    QVERIFY(QFile::exists(dir.file("t.txt")));
    QCOMPARE(ReadBytes(dir.file("t.txt")), QByteArray());
}

// Opening an open file closes it first, so what was written is complete
// when the same TextFile reads it back.
void TextFileTest::reopeningClosesFirst()
{
    ScratchDir dir;
    TextFile file;
    file.Assign("t.txt");
    file.OpenWrite();
    file.WriteText("abc");
    file.WriteLine();
    file.OpenRead();
    QCOMPARE(file.ReadLine(), std::string("abc"));
    // Opening for reading starts again at the beginning, so "abc" comes a second time.
    file.OpenRead();
    QCOMPARE(file.ReadLine(), std::string("abc"));
    file.CloseFile();
    QCOMPARE(TakeIoError(), 0);
}

void TextFileTest::destructorClosesSilently()
{
    ScratchDir dir;
    {
        // The inner block ends the object's life without CloseFile, so the check after it sees
        // what the destructor left on disk.
        TextFile file;
        file.Assign("t.txt");
        file.OpenWrite();
        file.WriteText("kept");
    }
    QCOMPARE(ReadBytes(dir.file("t.txt")), QByteArray("kept"));
    {
        // Never opened, so there is nothing to close. CloseFile would record an error in this
        // state, as misuseRecordsErrors shows; the destructor must not.
        TextFile never;
        never.Assign("missing.txt");
    }
    QCOMPARE(TakeIoError(), 0);
}

void TextFileTest::missingFileLeavesOneCode()
{
    ScratchDir dir;
    TextFile file;
    file.Assign("missing.txt");
    file.OpenRead();
    QCOMPARE(file.GetMode(), TextFile::Mode::Closed);
    QVERIFY(file.Failed());
    // A failed open shows in the mode, in Failed and in the pending code. Taking the code returns
    // it and resets it to 0, so the second call finds nothing.
    QVERIFY(TakeIoError() != 0);
    QCOMPARE(TakeIoError(), 0);
}

void TextFileTest::failedWriteLeavesCodeForLaterOpen()
{
    ScratchDir dir;
    WriteBytes(dir.file("good.txt"), "x\r\n");
    TextFile bad;
    bad.Assign("no such folder/t.txt");
    bad.OpenWrite();
    QCOMPARE(bad.GetMode(), TextFile::Mode::Closed);
    // After a failed open the calls may go on as if nothing had happened, so a caller can write a
    // whole file and ask Failed once at the end.
    bad.WriteText("lost");
    bad.WriteLine();
    // AtEnd is true on a file that is not open, so a loop such as the one in ReadAll ends at once
    // instead of running forever.
    QVERIFY(bad.AtEnd());
    QCOMPARE(bad.ReadLine(), std::string());
    bad.CloseFile();
    QVERIFY(bad.Failed());

    TextFile good;
    good.Assign("good.txt");
    good.OpenRead();
    QCOMPARE(good.GetMode(), TextFile::Mode::Reading);
    // Failed belongs to one TextFile, the pending code to all of them: this file is in order
    // although the code of the other one is still waiting.
    QVERIFY(!good.Failed());
    QVERIFY(TakeIoError() != 0);  // the earlier failure nobody took
    QCOMPARE(TakeIoError(), 0);
}

void TextFileTest::failingOperationReplacesPendingCode()
{
    ScratchDir dir;
    // A code planted by the test itself, so it can tell the old code from the one the failed open
    // records.
    SetIoError(7777);
    TextFile file;
    file.Assign("missing.txt");
    file.OpenRead();
    const int code = TakeIoError();
    QVERIFY(code != 0);
    QVERIFY(code != 7777);
}

void TextFileTest::successLeavesPendingCode()
{
    ScratchDir dir;
    SetIoError(7777);
    TextFile file;
    file.Assign("t.txt");
    file.OpenWrite();
    file.WriteText("a");
    file.WriteLine();
    file.CloseFile();
    file.OpenRead();
    QCOMPARE(ReadAll(file), std::vector<std::string>{"a"});
    file.CloseFile();
    // A successful rename also changes the name held by the TextFile, so the EraseFile that
    // follows removes u.txt.
    file.RenameFile("u.txt");
    file.EraseFile();
    QVERIFY(!file.Failed());
    // Success does not reset the code to 0. A caller who wants the result of its own operations
    // must take the old code before it starts.
    QCOMPARE(TakeIoError(), 7777);
}

void TextFileTest::misuseRecordsErrors()
{
    ScratchDir dir;
    WriteBytes(dir.file("t.txt"), "a\r\n");
    TextFile file;
    file.Assign("t.txt");

    file.CloseFile();  // not open
    QVERIFY(TakeIoError() != 0);

    file.OpenRead();
    // The refused write marks the file as failed but leaves the reading position alone, so "a" can
    // still be read. The code is taken after each misuse so that the next check sees its own.
    file.WriteText("x");  // open for reading
    QVERIFY(TakeIoError() != 0);
    QVERIFY(file.Failed());
    QCOMPARE(file.ReadLine(), std::string("a"));
    file.CloseFile();
    QCOMPARE(TakeIoError(), 0);
    QCOMPARE(ReadBytes(dir.file("t.txt")), QByteArray("a\r\n"));

    file.OpenWrite();
    // Opening again clears the failed state that the refused write left.
    QVERIFY(!file.Failed());
    QVERIFY(file.AtEnd());  // open for writing
    QVERIFY(TakeIoError() != 0);
    QCOMPARE(file.ReadLine(), std::string());
    QVERIFY(TakeIoError() != 0);
    file.CloseFile();
    QCOMPARE(TakeIoError(), 0);

    file.WriteText("after close");
    QVERIFY(TakeIoError() != 0);
    QCOMPARE(ReadBytes(dir.file("t.txt")), QByteArray());
}

// A writer must learn that its file is incomplete even when the failure
// shows only when the buffer is flushed at closing.
void TextFileTest::fullDiskIsNoticed()
{
    // On Linux this device can be opened for writing, but writes to it fail with "no space left",
    // which stands in for a full disk.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full on this system");
    TextFile file;
    file.Assign("/dev/full");
    file.OpenWrite();
    QCOMPARE(file.GetMode(), TextFile::Mode::Writing);
    file.WriteText("short");
    file.WriteLine();
    // "short" and CR LF are seven bytes, too few to fill the buffer, so nothing has reached the
    // device and no failure can be known yet.
    QVERIFY(!file.Failed());  // still in the buffer
    file.CloseFile();
    QVERIFY(file.Failed());
    QVERIFY(TakeIoError() != 0);

    file.OpenWrite();
    // 1000 times 100 bytes outgrow the buffer while the file is still open, so Failed must report
    // before CloseFile is called.
    for (int i = 0; i < 1000; ++i)
        file.WriteText(std::string(100, 'x'));
    QVERIFY(file.Failed());
    file.CloseFile();
    QVERIFY(TakeIoError() != 0);
}

void TextFileTest::eraseFile()
{
    ScratchDir dir;
    WriteBytes(dir.file("t.txt"), "a");
    TextFile file;
    file.Assign("t.txt");
    file.OpenRead();
    // A refusal has to leave the file on disk; that is checked once the file is closed.
    file.EraseFile();  // open: refused
    QVERIFY(TakeIoError() != 0);
    file.CloseFile();
    QVERIFY(QFile::exists(dir.file("t.txt")));

    file.EraseFile();
    QCOMPARE(TakeIoError(), 0);
    QVERIFY(!QFile::exists(dir.file("t.txt")));

    file.EraseFile();  // missing
    QVERIFY(TakeIoError() != 0);
}

void TextFileTest::renameFile()
{
    ScratchDir dir;
    WriteBytes(dir.file("p.txt"), "day\r\n");
    TextFile file;
    file.Assign("p.txt");
    // Name() follows the file on success, so the OpenRead below opens it under its new name. On a
    // refusal or failure the old name must stay.
    file.RenameFile("01.03.txt");
    QCOMPARE(TakeIoError(), 0);
    QCOMPARE(file.Name(), std::string("01.03.txt"));
    QVERIFY(!QFile::exists(dir.file("p.txt")));
    QCOMPARE(ReadBytes(dir.file("01.03.txt")), QByteArray("day\r\n"));

    file.OpenRead();
    file.RenameFile("other.txt");  // open: refused
    QVERIFY(TakeIoError() != 0);
    QCOMPARE(file.Name(), std::string("01.03.txt"));
    file.CloseFile();
    QVERIFY(QFile::exists(dir.file("01.03.txt")));

    TextFile missing;
    missing.Assign("missing.txt");
    missing.RenameFile("x.txt");
    QVERIFY(TakeIoError() != 0);
    QCOMPARE(missing.Name(), std::string("missing.txt"));
}

void TextFileTest::renameRefusesExistingTarget()
{
    ScratchDir dir;
    WriteBytes(dir.file("p.txt"), "new\r\n");
    WriteBytes(dir.file("01.03.txt"), "old\r\n");
    TextFile file;
    file.Assign("p.txt");
    // POSIX rename would silently overwrite the target, so RenameFile has to refuse by itself and
    // leave both files as they were. Overwriting is the business of ReplaceFile.
    file.RenameFile("01.03.txt");
    QVERIFY(TakeIoError() != 0);
    QCOMPARE(file.Name(), std::string("p.txt"));
    QCOMPARE(ReadBytes(dir.file("p.txt")), QByteArray("new\r\n"));
    QCOMPARE(ReadBytes(dir.file("01.03.txt")), QByteArray("old\r\n"));
}

void TextFileTest::replaceFile()
{
    ScratchDir dir;
    WriteBytes(dir.file("p.txt"), "new\r\n");
    WriteBytes(dir.file("01.03.txt"), "old\r\n");
    QVERIFY(ReplaceFile("p.txt", "01.03.txt"));
    QVERIFY(!QFile::exists(dir.file("p.txt")));
    QCOMPARE(ReadBytes(dir.file("01.03.txt")), QByteArray("new\r\n"));

    // A failed replacement must not cost the target its contents.
    QVERIFY(!ReplaceFile("p.txt", "01.03.txt"));  // source gone
    QCOMPARE(ReadBytes(dir.file("01.03.txt")), QByteArray("new\r\n"));

    WriteBytes(dir.file("new.txt"), "x");
    QVERIFY(ReplaceFile("new.txt", "fresh.txt"));  // no target yet
    QCOMPARE(ReadBytes(dir.file("fresh.txt")), QByteArray("x"));
}

void TextFileTest::nameIsCut()
{
    TextFile file;
    // Assign does not touch the disk, so no scratch folder is needed. Of 300 characters the first
    // 259 are kept.
    file.Assign(std::string(300, 'n'));
    QCOMPARE(file.Name(), std::string(259, 'n'));
}

// clang-format off
void TextFileTest::nativePath_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("almanac") << QByteArray("c:\\dech\\s.dat") << QStringLiteral("/drive/dech/s.dat");
    QTest::newRow("capital C, slashes") << QByteArray("C:/dech/s.dat") << QStringLiteral("/drive/dech/s.dat");
    QTest::newRow("root of C") << QByteArray("c:\\") << QStringLiteral("/drive/");
    // There is no slash after the colon, so the name does not start at the root of C and is not
    // mapped.
    QTest::newRow("drive-relative stays") << QByteArray("c:dech") << QStringLiteral("c:dech");
    // Windows' own paths stay as they are there.
    const bool windows = test_support::WindowsPaths();
    // Outside Windows a drive other than C gets no folder of its own; just the backslashes are
    // turned.
    QTest::newRow("other drive") << QByteArray("d:\\x.txt") << QString(windows ? "d:\\x.txt" : "d:/x.txt");
    QTest::newRow("plain name") << QByteArray("t.txt") << QStringLiteral("t.txt");
    QTest::newRow("relative folder") << QByteArray("dech\\s.dat") << QString(windows ? "dech\\s.dat" : "dech/s.dat");
    QTest::newRow("Czech name") << QByteArray("N\xe1" "dech.txt") << QStringLiteral("Nádech.txt");
    QTest::newRow("Czech folder on C") << QByteArray("c:\\\x9e\\a") << QStringLiteral("/drive/ž/a");
}
// clang-format on

void TextFileTest::nativePath()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    // The value ends in a slash and so do the expected roots: joining it with "\dech" must give
    // "/drive/dech", not "/drive//dech".
    EnvVar drive("OMBRAVA_DRIVE_C", "/drive/");
    QCOMPARE(QString::fromStdString(NativePath(name.toStdString())), expected);
}

// Three sources are tried in turn for drive C: OMBRAVA_DRIVE_C, then XDG_DATA_HOME, then
// .local/share under HOME. Each block switches off the sources ahead of the one it tests.
void TextFileTest::driveCFallbacks()
{
    EnvVar home("HOME", "/home/u");
    if (test_support::WindowsPaths()) {
        // Unmapped, drive C is the real one.
        EnvVar drive("OMBRAVA_DRIVE_C", nullptr);
        QCOMPARE(NativePath("c:\\dech\\s.dat"), std::string("c:\\dech\\s.dat"));
        return;
    }
    {
        EnvVar drive("OMBRAVA_DRIVE_C", nullptr);
        EnvVar data("XDG_DATA_HOME", "/x/data");
        QCOMPARE(NativePath("c:\\dech\\s.dat"), std::string("/x/data/ombrava/drive_c/dech/s.dat"));
    }
    {
        // An empty value counts like an unset one; taken literally it would map drive C to the
        // root of the file system.
        EnvVar drive("OMBRAVA_DRIVE_C", "");
        EnvVar data("XDG_DATA_HOME", nullptr);
        QCOMPARE(NativePath("c:\\dech\\s.dat"), std::string("/home/u/.local/share/ombrava/drive_c/dech/s.dat"));
    }
}

void TextFileTest::readsThroughDriveC()
{
    ScratchDir dir;
    // The file is written under its native path and opened below by its C name, so the test covers
    // the mapping inside TextFile and not just NativePath.
    WriteBytes(dir.driveC() + QStringLiteral("/dech/s.dat"), "1.3\r\n");
    TextFile file;
    file.Assign("c:\\dech\\s.dat");
    file.OpenRead();
    QCOMPARE(TakeIoError(), 0);
    QCOMPARE(file.ReadLine(), std::string("1.3"));
    file.CloseFile();

    // TextFile takes the name in Windows-1250, while the file system must get it as Unicode; that
    // is why the check below converts the same name with Q.
    file.Assign("c:\\dech\\" + "Výdech.txt"_cp);
    file.OpenWrite();
    file.WriteText("x");
    file.CloseFile();
    QCOMPARE(TakeIoError(), 0);
    QCOMPARE(ReadBytes(dir.driveC() + QStringLiteral("/dech/") + Q("Výdech.txt"_cp)), QByteArray("x"));
}

QTEST_GUILESS_MAIN(TextFileTest)
#include "test_textfile.moc"
