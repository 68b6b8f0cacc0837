// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The almanac lookup and the cutting of almanac time texts.

#include <QtTest>

#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TestWorld.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"
#include "text/TextFile.h"

using Lines = std::vector<std::string>;

namespace {

// Four records; the key line of 3.1. carries a trailing space.
// clang-format off
const Lines SmallAlmanac = {
    "1.1.", "8.01", "16.02",
    "2.1.", "7.59", "16.03",
    "3.1. ", "7.58", "16.04",
    "4.1.", "7.57", "16.05",
};
// clang-format on

QStringList FromCp1250(const std::vector<std::string>& texts)
{
    // The recorded dialog messages are Windows-1250 bytes. They go through UTF-8 into QString so
    // that a comparison with the Czech literals of the tests is made on characters, not on bytes
    // of two encodings.
    QStringList out;
    for (const std::string& text : texts)
        out << QString::fromStdString(ToUtf8(text));
    return out;
}

// FindAlmanacDay() takes no path and looks for the almanac at dech/s.dat on drive C, so the bytes
// have to be in the scratch folder before the lookup is called.
void WriteAlmanac(const ScratchDir& scratch, const QByteArray& bytes)
{
    WriteBytes(scratch.driveC() + QStringLiteral("/dech/s.dat"), bytes);
}

// The first argument lands in NextSunriseText because that text has two roles: after a failed
// search it holds the key line last read, and after a successful one the sunrise of the following
// day.
void SetAlmanacTexts(const char* key, const char* sunrise, const char* sunset)
{
    NextSunriseText = key;
    SunriseText = sunrise;
    SunsetText = sunset;
}

}  // namespace

// The lookup has neither arguments nor a result: it reads DateKey and answers through
// AlmanacFound, the three time texts and any dialog message. Each lookup test therefore prepares
// the scratch folder, then the DialogRecorder, then DateKey, and only then calls FindAlmanacDay().
class TestAlmanacLookup : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row. emplace()
    // destroys the previous TestWorld before it builds the next, so two worlds never overlap.
    void init() { world_.emplace(); }

    // Qt Test pairs a slot with its data by name: the function ending in _data runs first, and the
    // test then runs once for each row it added.
    void findDay_data();
    void findDay();
    void malformedTimeRefusesTheDay_data();
    void malformedTimeRefusesTheDay();
    void missingAlmanacIsReported();
    void staleIoErrorDoesNotHideTheAlmanac();
    void everyDayOfTheSampleAlmanac();
    void almanacWithoutCarriageReturns();

    void splitTimeText_data();
    void splitTimeText();

private:
    // Held in an optional so that init() can replace the whole object; it is empty until the first
    // init().
    std::optional<TestWorld> world_;
};

// clang-format off
void TestAlmanacLookup::findDay_data()
{
    // The values streamed into a row must follow this column order and these types. A bare string
    // literal is stored as a QString, so it fits the QString columns, while the almanac and the
    // messages need their own types.
    QTest::addColumn<QByteArray>("almanac");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("keyAfter");
    QTest::addColumn<QString>("sunrise");
    QTest::addColumn<QString>("sunset");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QStringList>("messages");

    const QByteArray small = Cp1250Lines(SmallAlmanac);
    const QStringList notFound{QStringLiteral("Datum nenalezen !")};

    // The next sunrise comes from the record after the one found: for 1.1. it is 7.59, the sunrise
    // of 2.1.
    QTest::newRow("first record") << small << "1.1." << true << "1.1." << "8.01" << "16.02" << "7.59" << QStringList();
    QTest::newRow("middle record") << small << "2.1." << true << "2.1." << "7.59" << "16.03" << "7.58"
                                   << QStringList();
    QTest::newRow("one trailing space trimmed") << small << "1.1. " << true << "1.1." << "8.01" << "16.02" << "7.59"
                                                << QStringList();
    // Not found: the texts hold the last record read.
    QTest::newRow("two trailing spaces, one trimmed")
        << small << "1.1.  " << false << "1.1. " << "7.57" << "16.05" << "4.1." << notFound;
    // Keys are compared as text, not as dates, so "01.01." and "1.1." are different keys. The
    // search runs to the end and leaves the values of 4.1. behind.
    QTest::newRow("leading zeros never match") << small << "01.01." << false << "01.01." << "7.57" << "16.05"
                                               << "4.1." << notFound;
    // Trimming has to cope with a key that has no last character, and the empty key must not match
    // a record.
    QTest::newRow("empty key") << small << "" << false << "" << "7.57" << "16.05" << "4.1." << notFound;
    // Only the searched key is trimmed, not the key line of the file. The line "3.1. " keeps its
    // space and so differs from "3.1.", and searching for "3.1. " would not help, since that key
    // is trimmed first.
    QTest::newRow("key line with a trailing space never matches")
        << small << "3.1." << false << "3.1." << "7.57" << "16.05" << "4.1." << notFound;

    // The year's last day takes its next sunrise from 1.1.
    const QByteArray yearEnd = Cp1250Lines({"1.1.", "8.01", "16.02", "2.1.", "8.00", "16.03", "31.12.", "8.02", "16.01"});
    // The three sunrises differ (8.01, 8.00, 8.02), so the expected 8.01 can only come from the
    // first record, not from the second or from the day itself.
    QTest::newRow("31.12. takes the sunrise of 1.1.") << yearEnd << "31.12." << true << "31.12." << "8.02" << "16.01"
                                                      << "8.01" << QStringList();
    // Any other last record has no next sunrise and is refused.
    QTest::newRow("last record other than 31.12.")
        << small << "4.1." << false << "4.1." << "7.57" << "16.05" << ""
        << QStringList{QStringLiteral("Chybný údaj v almanachu: 4.1. ")};
    const QByteArray noFirstDay = Cp1250Lines({"2.1.", "8.00", "16.03", "31.12.", "8.02", "16.01"});
    QTest::newRow("31.12. without 1.1. at the start")
        << noFirstDay << "31.12." << false << "31.12." << "8.02" << "16.01" << ""
        << QStringList{QStringLiteral("Chybný údaj v almanachu: 31.12. ")};
    // The sunrise is read but the sunset is not there. The message quotes the faulty text after
    // the key, and as that text is empty here, it ends in the space that follows "1.1.".
    QTest::newRow("file ends inside the found record")
        << Cp1250Lines({"1.1.", "8.01"}) << "1.1." << false << "1.1." << "8.01" << "" << ""
        << QStringList{QStringLiteral("Chybný údaj v almanachu: 1.1. ")};
}
// clang-format on

void TestAlmanacLookup::findDay()
{
    QFETCH(QByteArray, almanac);
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, keyAfter);
    QFETCH(QString, sunrise);
    QFETCH(QString, sunset);
    QFETCH(QString, next);
    QFETCH(QStringList, messages);

    ScratchDir scratch;
    WriteAlmanac(scratch, almanac);
    DialogRecorder dialogs;
    DateKey = key.toStdString();
    // Starts as the opposite of the expected answer, so a lookup that leaves the flag alone fails
    // in every row.
    AlmanacFound = !found;

    FindAlmanacDay();

    QCOMPARE(AlmanacFound, found);
    QCOMPARE(QString::fromStdString(DateKey), keyAfter);
    QCOMPARE(QString::fromStdString(SunriseText), sunrise);
    QCOMPARE(QString::fromStdString(SunsetText), sunset);
    QCOMPARE(QString::fromStdString(NextSunriseText), next);
    // The whole list is compared, so an extra or repeated message fails as well as a missing one.
    QCOMPARE(FromCp1250(dialogs.messages), messages);
}

// clang-format off
void TestAlmanacLookup::malformedTimeRefusesTheDay_data()
{
    QTest::addColumn<QString>("sunrise");
    QTest::addColumn<QString>("sunset");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("message");  // empty: the day is accepted

    QTest::newRow("one-digit hour") << "7.05" << "16.42" << "7.06" << "";
    QTest::newRow("two-digit hour with a leading zero") << "07.05" << "16.42" << "07.06" << "";
    QTest::newRow("nothing after the minutes is looked at") << "7.05" << "16.42 " << "7.06" << "";
    QTest::newRow("one-digit minute") << "7.5" << "16.42" << "7.06" << "Chybný údaj v almanachu: 1.1. 7.5";
    QTest::newRow("colon") << "7:05" << "16.42" << "7.06" << "Chybný údaj v almanachu: 1.1. 7:05";
    QTest::newRow("no full stop") << "705" << "16.42" << "7.06" << "Chybný údaj v almanachu: 1.1. 705";
    // The full stop is the fourth character here, where neither a one-digit nor a two-digit hour
    // can put it.
    QTest::newRow("three-digit hour") << "107.05" << "16.42" << "7.06" << "Chybný údaj v almanachu: 1.1. 107.05";
    QTest::newRow("empty sunrise") << "" << "16.42" << "7.06" << "Chybný údaj v almanachu: 1.1. ";
    // The message quotes the field at fault, here the sunset, although the sunrise before it is
    // sound.
    QTest::newRow("short sunset") << "7.05" << "16.4" << "7.06" << "Chybný údaj v almanachu: 1.1. 16.4";
    QTest::newRow("short two-digit sunset") << "7.05" << "16." << "7.06" << "Chybný údaj v almanachu: 1.1. 16.";
    QTest::newRow("letter in the next sunrise") << "7.05" << "16.42" << "x.06"
                                                << "Chybný údaj v almanachu: 1.1. x.06";
    // The times are times of the day: hours 0 to 23, minutes 0 to 59.
    QTest::newRow("last minute of the day") << "0.00" << "23.59" << "00.01" << "";
    QTest::newRow("hour 24") << "24.00" << "16.42" << "7.06" << "Chybný údaj v almanachu: 1.1. 24.00";
    QTest::newRow("minute 60") << "7.60" << "16.42" << "7.06" << "Chybný údaj v almanachu: 1.1. 7.60";
    QTest::newRow("hour and minute over") << "25.70" << "16.42" << "7.06" << "Chybný údaj v almanachu: 1.1. 25.70";
    QTest::newRow("sunset 99.99") << "7.05" << "99.99" << "7.06" << "Chybný údaj v almanachu: 1.1. 99.99";
    QTest::newRow("next sunrise minute over") << "7.05" << "16.42" << "7.61" << "Chybný údaj v almanachu: 1.1. 7.61";
    // Both sunrise and sunset are malformed, but a single message appears and quotes the sunrise:
    // the fields are checked in that order and the first fault ends the check.
    QTest::newRow("first fault is reported") << "7.5" << "16.4" << "7.06" << "Chybný údaj v almanachu: 1.1. 7.5";
    // A message quotes at most 40 characters of the almanac, on one line.
    const QString forty = QStringLiteral("0123456789").repeated(4);
    QTest::newRow("40 characters quoted whole") << forty << "16.42" << "7.06"
                                                << "Chybný údaj v almanachu: 1.1. " + forty;
    QTest::newRow("41 characters cut") << forty + "x" << "16.42" << "7.06"
                                       << "Chybný údaj v almanachu: 1.1. " + forty + "…";
    QTest::newRow("100 KB line") << QString(100 * 1024, QLatin1Char('x')) << "16.42" << "7.06"
                                 << "Chybný údaj v almanachu: 1.1. " + QString(40, QLatin1Char('x')) + "…";
    // A lone LF does not end a line for the CR LF reader, so all of this is one sunrise field. The
    // LF and the tab each become a space, and its 14 characters stay under the limit of 40, so
    // nothing is cut.
    QTest::newRow("line ends of another system quoted as spaces") << "7.5\n16.42\t2.1." << "16.42" << "7.06"
                                                                   << "Chybný údaj v almanachu: 1.1. 7.5 16.42 2.1.";
}
// clang-format on

void TestAlmanacLookup::malformedTimeRefusesTheDay()
{
    QFETCH(QString, sunrise);
    QFETCH(QString, sunset);
    QFETCH(QString, next);
    QFETCH(QString, message);

    ScratchDir scratch;
    // The column "next" is the sunrise of the second record, because that is where the lookup for
    // 1.1. takes it from. The closing 16.43 only completes that record.
    WriteAlmanac(scratch, Cp1250Lines({"1.1.", sunrise.toStdString(), sunset.toStdString(), "2.1.", next.toStdString(),
                                       "16.43"}));
    DialogRecorder dialogs;
    DateKey = "1.1.";

    FindAlmanacDay();

    QCOMPARE(AlmanacFound, message.isEmpty());
    QCOMPARE(FromCp1250(dialogs.messages), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestAlmanacLookup::missingAlmanacIsReported()
{
    ScratchDir scratch;
    DialogRecorder dialogs;
    // The trailing space shows that the key is trimmed even when no almanac can be read.
    DateKey = "1.1. ";
    AlmanacFound = true;
    // Three different marks: "krs" below can only result if none of the texts was cleared,
    // overwritten or swapped with another.
    SetAlmanacTexts("k", "r", "s");

    FindAlmanacDay();

    QVERIFY(!AlmanacFound);
    QCOMPARE(DateKey, std::string("1.1."));
    QCOMPARE(NextSunriseText + SunriseText + SunsetText, std::string("krs"));
    // The path as this system names it: below the folder that drive C maps to.
    const QString path = scratch.driveC() + QStringLiteral("/dech/s.dat");
    QCOMPARE(FromCp1250(dialogs.messages), QStringList{QStringLiteral("Almanach nelze přečíst: ") + path});
}

void TestAlmanacLookup::staleIoErrorDoesNotHideTheAlmanac()
{
    ScratchDir scratch;
    WriteAlmanac(scratch, Cp1250Lines(SmallAlmanac));
    DialogRecorder dialogs;
    // A failure elsewhere that nobody took.
    SetIoError(5);
    DateKey = "2.1.";

    FindAlmanacDay();

    QVERIFY(AlmanacFound);
    QCOMPARE(SunriseText, std::string("7.59"));
    QVERIFY(dialogs.messages.empty());
    // The error 5 set above is gone after the lookup, so it cannot be taken later for a failure of
    // the almanac.
    QCOMPARE(TakeIoError(), 0);
}

void TestAlmanacLookup::everyDayOfTheSampleAlmanac()
{
    ScratchDir scratch;
    scratch.copyData();
    const QByteArray sample = ReadBytes(scratch.driveC() + QStringLiteral("/dech/s.dat"));
    QVERIFY2(!sample.isEmpty(), "the sample almanac data/s.dat is missing");
    DialogRecorder dialogs;

    DateKey = "1.1.";
    FindAlmanacDay();
    QVERIFY(AlmanacFound);
    // Kept before the loop overwrites SunriseText; the last day, 31.12., must come back to this
    // value as its next sunrise.
    const std::string firstSunrise = SunriseText;

    // Every day of a leap year, 29.2. included, is found with sound times.
    for (int day = 0; day < 366; ++day) {
        // Day 0 gives "1.1.2024", day 59 "29.2.2024" and day 365 "31.12.2024". Cutting the last
        // four characters removes the year and leaves the key with its closing full stop.
        std::string key = DateText(EncodeDate(2024, 1, 1) + day);
        key.resize(key.size() - 4);
        DateKey = key;
        FindAlmanacDay();
        QVERIFY2(AlmanacFound, key.c_str());
    }
    QCOMPARE(DateKey, std::string("31.12."));
    QCOMPARE(NextSunriseText, firstSunrise);
    QVERIFY(dialogs.messages.empty());
}

// An almanac of 10 MB with LF line ends is one "line" for a reader of CR LF
// lines: the lookup keeps a bounded piece of it per field, finds no day and
// says so.
void TestAlmanacLookup::almanacWithoutCarriageReturns()
{
    ScratchDir scratch;
    QByteArray lfOnly = ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat")).replace("\r\n", "\n");
    // A copy of one year, needed because lfOnly itself grows in the loop below.
    const QByteArray year = lfOnly;
    // An empty read would never grow the almanac.
    QVERIFY2(!year.isEmpty(), "the sample almanac " OMBRAVA_DATA_DIR "/s.dat could not be read");
    while (lfOnly.size() < 10 * 1024 * 1024)
        lfOnly += year;
    WriteAlmanac(scratch, lfOnly);
    DialogRecorder dialogs;
    DateKey = "1.1.";

    FindAlmanacDay();

    QVERIFY(!AlmanacFound);
    QCOMPARE(FromCp1250(dialogs.messages), QStringList{QStringLiteral("Datum nenalezen !")});
    // The whole file counts as the first key line, of which only the first AlmanacLineKeep bytes
    // are kept. Nothing is left for the sunrise and the sunset, so both end up empty.
    QCOMPARE(NextSunriseText, lfOnly.left(AlmanacLineKeep).toStdString());
    QCOMPARE(SunriseText, std::string());
    QCOMPARE(SunsetText, std::string());
}

// clang-format off
void TestAlmanacLookup::splitTimeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");

    QTest::newRow("7.05") << "7.05" << "7" << "05";
    QTest::newRow("16.42") << "16.42" << "16" << "42";
    QTest::newRow("07.05") << "07.05" << "07" << "05";
    // The parts are taken by position: characters 1 and 2 are the hour, 4 and 5 the minute.
    // Splitting does not validate; refusing a wrong separator is the work of the lookup.
    QTest::newRow("character 3 of a two-digit hour is ignored") << "16:42" << "16" << "42";
    QTest::newRow("nothing after the minutes") << "7.05xyz" << "7" << "05";
    // Short texts: what is missing leaves a part shorter.
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("one character") << "7" << "7" << "";
    QTest::newRow("hour and full stop") << "7." << "7" << "";
    QTest::newRow("one minute digit") << "7.0" << "7" << "0";
    QTest::newRow("two-digit hour, one minute digit") << "16.4" << "16" << "4";
    QTest::newRow("two-digit hour, no minutes") << "16." << "16" << "";
}
// clang-format on

void TestAlmanacLookup::splitTimeText()
{
    QFETCH(QString, text);
    QFETCH(QString, hour);
    QFETCH(QString, minute);

    // Parts left over from an earlier day must not survive.
    ShortText<3> hourText("99");
    ShortText<3> minuteText("99");
    // A buffer of exactly the text's size, so that a read beyond it is caught
    // under the address sanitizer.
    const std::string bytes = text.toStdString();
    const std::vector<char> exact(bytes.begin(), bytes.end());
    // The vector has no terminating zero, so the split has to rely on the length of the view. For
    // the empty row the view has length 0, which is valid even if data() is null.
    SplitTimeText(std::string_view(exact.data(), exact.size()), hourText, minuteText);
    QCOMPARE(QString::fromStdString(hourText.Str()), hour);
    QCOMPARE(QString::fromStdString(minuteText.Str()), minute);
}

// The guiless main creates a QCoreApplication, so the test needs no display. The moc include after
// it is required because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestAlmanacLookup)
#include "test_almanac_lookup.moc"
