// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include "AlmanacToolRun.h"
#include "SystemParts.h"
#include "TestSupport.h"

using namespace almanac_test;

namespace {

// Line numbers count from 1; the record of day d (0-based, 1.1. is 0)
// starts at line 3d + 1: its key, then the sunrise at 3d + 2, the sunset at 3d + 3.
int KeyLine(int record) { return 3 * record + 1; }

}  // namespace

// Runs the almanac tool with --check and pins its exit status, its two output streams and the
// bytes it leaves on disk. Qt Test calls a _data slot first, then the slot of the same name once
// for each row, which fetches the row's columns by name. Apart from the empty one, the bad files
// are the sample's lines with one thing changed, so a message can be traced to a single cause.
// Each run has its own scratch folder and hands the tool a name relative to the working folder.
class TestAlmanacCheck : public QObject {
    Q_OBJECT

private slots:
    void goodFiles_data();
    void goodFiles();
    void problems_data();
    void problems();
    void unreadableFile_data();
    void unreadableFile();
};

void TestAlmanacCheck::goodFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QList<QByteArray> lines = SampleLines();
    QTest::newRow("sample") << ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat"));
    // The program reads a last line without its line end, and stops at a
    // Ctrl-Z as old editors end a file with it.
    QByteArray noFinalEnd = Joined(lines);
    // Two bytes, since the joined text ends in CR LF; chopping one would leave a lone CR, which is
    // a problem of its own.
    noFinalEnd.chop(2);
    QTest::newRow("no line end after the last line") << noFinalEnd;
    QTest::newRow("Ctrl-Z at the end") << Joined(lines) + "\x1a";
    QList<QByteArray> leadingZero = lines;
    // Index 1 is the sunrise of 1.1. The value stays 8.01, so the summary, which names it as the
    // latest sunrise, must not change.
    leadingZero[1] = "08.01";
    QTest::newRow("hour with a leading zero") << Joined(leadingZero);
}

// All rows share one expected summary, so a new row here may change how the file is written but
// not its times.
void TestAlmanacCheck::goodFiles()
{
    QFETCH(QByteArray, bytes);
    ScratchDir scratch;
    WriteBytes(scratch.file("s.dat"), bytes);

    const Run r = RunTool({QStringLiteral("--check"), QStringLiteral("s.dat")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    // Prague 2024: the earliest sunrise 3.52 on 12.6., the latest 8.01 on
    // 1.1.; the earliest sunset 16.00 on 7.12., the latest 20.16 on 21.6.
    QCOMPARE(r.out, QStringLiteral("s.dat: 366 days 1.1. to 31.12.; sunrise from 3.52 (12.6.) to 8.01 (1.1.), "
                                   "sunset from 16.00 (7.12.) to 20.16 (21.6.)\n"));
    // A check only reads: the file must keep its bytes, including a missing last line end or a
    // Ctrl-Z.
    QCOMPARE(ReadBytes(scratch.file("s.dat")), bytes);
}

void TestAlmanacCheck::problems_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");

    const QList<QByteArray> lines = SampleLines();
    // The indexes below count on three lines for each of 366 days, 1098 in all. On a mismatch
    // QCOMPARE leaves this function before those rows are built.
    QCOMPARE(lines.size(), 366 * 3);

    QTest::newRow("LF line ends") << Joined(lines, "\n")
                                  << QStringLiteral(
                                         "line 1: the file has LF line ends (as editors outside Windows "
                                         "save it); the almanac needs CR LF line ends");
    QByteArray mixed = Joined(lines);
    // The inner search finds the key, the outer one the line end after it; removing one byte there
    // takes the CR and leaves the LF.
    mixed.remove(mixed.indexOf("\r\n", mixed.indexOf("2.1.")), 1);  // the key line of 2.1. is line 4
    QTest::newRow("one LF alone") << mixed << QStringLiteral("line 4: the line ends in LF alone");
    QTest::newRow("CR line ends") << Joined(lines, "\r") << QStringLiteral("line 1: the line ends in CR alone");

    // 5.3. is record 64 (31 + 29 + 4 days before it): without it, 6.3.
    // stands on its key line 193.
    QList<QByteArray> dropped = lines;
    dropped.remove(3 * 64, 3);
    QTest::newRow("dropped record")
        << Joined(dropped) << QStringLiteral("line %1: the day 6.3. stands where 5.3. belongs").arg(KeyLine(64));
    // 10.4. is record 100 (31 + 29 + 31 + 9); its sunrise is on line 302.
    QList<QByteArray> shortTime = lines;
    shortTime[3 * 100 + 1] = "7.5";
    QTest::newRow("time 7.5") << Joined(shortTime)
                              << QStringLiteral("line 302: the sunrise of 10.4., \"7.5\", is no time H.MM");
    QList<QByteArray> minutes = lines;
    minutes[3 * 100 + 2] = "19.60";
    QTest::newRow("minutes 60") << Joined(minutes)
                                << QStringLiteral("line 303: the sunset of 10.4., \"19.60\", is no time H.MM");
    QList<QByteArray> trailing = lines;
    // The expected text quotes the space too, so the sample's sunset for this day has to stay
    // 18.49.
    trailing[3 * 100 + 2] += ' ';
    QTest::newRow("space after a time") << Joined(trailing)
                                        << QStringLiteral("line 303: the sunset of 10.4., \"18.49 \", is no time");
    // 19.7. is record 200 (182 days to 30.6., then 18): sunrise and sunset
    // swapped; the sunset line 603 is named.
    QList<QByteArray> swapped = lines;
    swapped.swapItemsAt(3 * 200 + 1, 3 * 200 + 2);
    QTest::newRow("sunset before sunrise")
        << Joined(swapped) << QStringLiteral("line 603: the sunset of 19.7., 4.15, is not after its sunrise, 20.02");
    QList<QByteArray> equal = lines;
    // The boundary case: a sunset must be strictly later than its sunrise, so equal times are
    // refused as well.
    equal[3 * 200 + 2] = equal[3 * 200 + 1];
    QTest::newRow("sunset at sunrise") << Joined(equal)
                                       << QStringLiteral("line 603: the sunset of 19.7., 4.15, is not after");
    QList<QByteArray> zeroKey = lines;
    // Keys are stricter than times: a leading zero is accepted in an hour but not in a day or
    // month.
    zeroKey[0] = "01.01.";
    QTest::newRow("key with leading zeros")
        << Joined(zeroKey) << QStringLiteral("line 1: \"01.01.\" is no day key (day and month without leading zeros");
    QList<QByteArray> noDot = lines;
    noDot[3 * 365] = "31.12";
    QTest::newRow("key without its last dot") << Joined(noDot) << QStringLiteral("line 1096: \"31.12\" is no day key");
    QList<QByteArray> noLeap = lines;
    noLeap.remove(3 * 59, 3);
    QTest::newRow("no 29.2.") << Joined(noLeap) << QStringLiteral("line 178: the day 1.3. stands where 29.2. belongs");
    QTest::newRow("truncated") << Joined(lines.mid(0, 3 * 365))
                               << QStringLiteral("line 1096: the file ends after 365 days, before the record 31.12.");
    QTest::newRow("record cut after its key")
        << Joined(lines.mid(0, 3 * 365 + 1)) << QStringLiteral("line 1097: the file ends before the sunrise of 31.12.");
    QTest::newRow("UTF-8 byte-order mark")
        << "\xEF\xBB\xBF" + Joined(lines)
        << QStringLiteral("line 1: the file starts with a UTF-8 byte-order mark (the bytes EF BB BF");
    QTest::newRow("empty file") << QByteArray()
                                << QStringLiteral("line 1: the file ends after 0 days, before the record 1.1.");
    QTest::newRow("empty line at the end")
        << Joined(lines) + "\r\n"
        << QStringLiteral("line 1099: the file goes on after the last day 31.12.: \"\"");
    // The quote is cut to 40 characters and an ellipsis, so a huge line can't flood the message.
    const QByteArray longLine(100000, 'x');
    QTest::newRow("long line quoted short")
        << Joined(QList<QByteArray>{longLine} + lines)
        << QStringLiteral("line 1: \"%1…\" is no day key").arg(QString(40, QLatin1Char('x')));
}

void TestAlmanacCheck::problems()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    ScratchDir scratch;
    WriteBytes(scratch.file("almanac.dat"), bytes);

    const Run r = RunTool({QStringLiteral("--check"), QStringLiteral("almanac.dat")});
    QCOMPARE(r.exitCode, 1);
    // Only the beginning is compared, as several rows give just the first part of the message.
    QVERIFY2(r.err.startsWith(QStringLiteral("ombrava-almanac: almanac.dat: ") + problem), qPrintable(r.err));
    // One line end means one message: the check reports a single problem, even where the change
    // puts later lines out of place too.
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QCOMPARE(r.out, QString());
    QCOMPARE(ReadBytes(scratch.file("almanac.dat")), bytes);
}

// What is no almanac file is named, with exit status 1, never an abort.
void TestAlmanacCheck::unreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QStringLiteral("missing.dat")
                             << QStringLiteral("cannot read missing.dat: it does not exist");
    QTest::newRow("working folder") << QStringLiteral(".")
                                    << QStringLiteral("cannot read .: it is a folder, not an almanac file");
    QTest::newRow("a folder") << QStringLiteral("drive_c")
                              << QStringLiteral("cannot read drive_c: it is a folder, not an almanac file");
    // Windows' devices are names, not files: the console and NUL.
    const bool windows = test_support::WindowsPaths();
    // This device never runs out of bytes, so the tool has to refuse it before trying to read to
    // the end.
    const QString endless = windows ? QStringLiteral("CON") : QStringLiteral("/dev/zero");
    // Read as a file, this would look empty and give the "ends after 0 days" message; the row
    // makes sure the device is named instead.
    const QString empty = windows ? QStringLiteral("NUL") : QStringLiteral("/dev/null");
    QTest::newRow("endless device")
        << endless << QStringLiteral("cannot read %1: it is a device, not an almanac file").arg(endless);
    QTest::newRow("empty device") << empty
                                  << QStringLiteral("cannot read %1: it is a device, not an almanac file").arg(empty);
}

void TestAlmanacCheck::unreadableFile()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    ScratchDir scratch;
    // Makes the folder that the "drive_c" row names; the data slot can't, since the scratch folder
    // exists only during a run.
    QVERIFY(QDir().mkpath(scratch.driveC()));
    const Run r = RunTool({QStringLiteral("--check"), name});
    QCOMPARE(r.exitCode, 1);
    // Here the whole of the error output is compared, so nothing may follow the message.
    QCOMPARE(r.err, QStringLiteral("ombrava-almanac: ") + message + QLatin1Char('\n'));
    QCOMPARE(r.out, QString());
}

QTEST_GUILESS_MAIN(TestAlmanacCheck)
#include "test_almanac_check.moc"
