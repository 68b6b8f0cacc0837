// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The day analysis Bx and its day view, the day and night lengths, and the
// analysis of today at start-up.

#include <QDir>
#include <QtTest>

#include <optional>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ScheduleFixtures.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/window/Unit2.h"
#include "platform/Application.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"
#include "text/Failure.h"

using Lines = std::vector<std::string>;

namespace {

// Records of the days the cases use (day key, sunrise, sunset). The file must
// begin with 1.1.: 31.12. takes its next sunrise from there.
// clang-format off
const Lines DayAlmanac = {
    "1.1.", "7.06", "16.01",
    "2.1.", "7.00", "16.00",    // next sunrise 7.00: the night's borrowed hour comes back
    "3.1.", "7.00", "16.02",
    "4.1.", "6.00", "18.06",    // 726 minutes of day
    "5.1.", "6.00", "16.04",
    "6.1.", "7.05", "16.10",    // 9 hours 5 minutes of day
    "7.1.", "7.06", "16.06",
    "8.1.", "7.50", "16.20",    // minute borrow
    "9.1.", "7.49", "16.08",
    "10.1.", "11.00", "12.36",  // a one-digit day hour
    "11.1.", "11.00", "16.10",
    "28.2.", "6.50", "17.20",
    "29.2.", "6.48", "17.22",
    "1.3.", "6.46", "17.24",
    "14.12.", "7.05", "16.42",
    "15.12.", "7.06", "16.43",
    "16.12.", "7.5", "16.44",   // malformed sunrise
    "17.12.", "7.07", "16.45",
    "31.12.", "7.05", "16.05",
};
// clang-format on

struct Scratch {
    // The member dir is initialised before this body runs, so the scratch drive exists when the
    // almanac is written to it. Cases that analyse a day create a Scratch before their first call
    // of Bx.
    Scratch() { WriteBytes(dir.driveC() + QStringLiteral("/dech/s.dat"), Cp1250Lines(DayAlmanac)); }
    ScratchDir dir;
};

// The nine labels of the day view, top to bottom.
std::array<platform::Label*, 9> DayLabels(TForm2& form)
{
    // The order is that on screen, not that of the label numbers. Tests address captions by this
    // index: 0 is the date, 1 the weekday, 2 the sunrise, 4 the next sunrise, 5 the day length.
    // Reordering the list breaks them.
    return {&form.Label1, &form.Label11, &form.Label2, &form.Label4, &form.Label6,
            &form.Label8, &form.Label9,  &form.Label7, &form.Label10};
}

// Captions are held in CP1250 while the literals of this file are UTF-8, so each text is converted
// before it can be compared.
QStringList Captions(TForm2& form)
{
    QStringList out;
    for (platform::Label* label : DayLabels(form))
        out << QString::fromStdString(ToUtf8(label->Caption()));
    return out;
}

QStringList FromCp1250(const std::vector<std::string>& texts)
{
    QStringList out;
    for (const std::string& text : texts)
        out << QString::fromStdString(ToUtf8(text));
    return out;
}

// Fills both fields, then calls the handler directly instead of through RunGuarded, so a
// ConversionError reaches the test itself.
void Analyse(TForm2& form, const char* key, const char* year)
{
    form.Edit1.SetText(key);
    form.Edit2.SetText(year);
    form.Bx(nullptr);
}

// Holds for 14.12.2024 alone; the same day key with another year can fall on another weekday and
// so have another planet and tattva.
const QString Dec14Caption = QStringLiteral("Sobota, planeta: Saturn, tatva:_Akáša");

}  // namespace

// Qt Test runs the private slots in the order declared here and feeds each one from the slot of
// the same name ending in _data, once per row.
class TestDayAnalysis : public QObject {
    Q_OBJECT

private slots:
    // Called before each test function and again before each data row. emplace() destroys the
    // previous world before it builds the next, so two never exist together.
    void init() { world_.emplace(); }

    void dayNightLengths_data();
    void dayNightLengths();

    void dayView_data();
    void dayView();
    void weekdayTable_data();
    void weekdayTable();
    void trailingSpaceInTheDayKey();
    void yearWithLeadingZeros();

    void stopsWithoutChangingTheView_data();
    void stopsWithoutChangingTheView();
    void invalidDateEndsTheHandler_data();
    void invalidDateEndsTheHandler();

    void yearEndTakesTheSunriseOfNewYear();
    void scheduleFileThatCannotBeWritten_data();
    void scheduleFileThatCannotBeWritten();

    void memoReloadedOnceADayFileExists();
    void tableViewKeepsItsCaption();

    void startUpAnalysesToday();
    void startUpReportsAMissingDayTwice();

private:
    std::optional<TestWorld> world_;
};

// clang-format off
void TestDayAnalysis::dayNightLengths_data()
{
    QTest::addColumn<QList<int>>("times");  // sunrise, sunset, next sunrise: hour and minute each
    QTest::addColumn<QList<int>>("lengths");  // day hours, minutes, night hours, minutes

    // Day: 16:42 - 7:05 = 9:37. Night: 7:18 from sunset to midnight plus 7:06 to the next sunrise
    // = 14:24.
    QTest::newRow("7.05 16.42 7.06") << QList<int>{7, 5, 16, 42, 7, 6} << QList<int>{9, 37, 14, 24};
    // All three times are one hour later than in the row above. The day keeps its length, and the
    // night loses an hour before midnight and gains it after.
    QTest::newRow("summer hour changes nothing") << QList<int>{8, 5, 17, 42, 8, 6} << QList<int>{9, 37, 14, 24};
    // Both carries at once: 20 - 50 minutes borrows an hour for the day (8:30), and 7:40 + 7:49
    // gives 89 minutes for the night, hence 15:29.
    QTest::newRow("minute borrow") << QList<int>{7, 50, 16, 20, 7, 49} << QList<int>{8, 30, 15, 29};
    // With both minutes at zero the night is 8:00 + 7:00 and must read 15 hours 0 minutes, not 14
    // hours 60 minutes.
    QTest::newRow("sunset on the hour, carry back") << QList<int>{7, 0, 16, 0, 7, 0} << QList<int>{9, 0, 15, 0};
    // The upper edge beside the row above: 8:00 + 7:59 stays at 59 minutes, with no further hour
    // added.
    QTest::newRow("sunset minute 0, next sunrise minute 59") << QList<int>{7, 0, 16, 0, 7, 59}
                                                             << QList<int>{9, 0, 15, 59};
}
// clang-format on

void TestDayAnalysis::dayNightLengths()
{
    QFETCH(QList<int>, times);
    QFETCH(QList<int>, lengths);
    // The inputs are the shared globals the analysis works with, set here by hand, so the
    // arithmetic is tested without a form or an almanac.
    SunriseHour = static_cast<std::uint16_t>(times[0]);
    SunriseMinute = static_cast<std::uint16_t>(times[1]);
    SunsetHour = static_cast<std::uint16_t>(times[2]);
    SunsetMinute = static_cast<std::uint16_t>(times[3]);
    NextSunriseHour = static_cast<std::uint16_t>(times[4]);
    NextSunriseMinute = static_cast<std::uint16_t>(times[5]);
    ComputeDayNightLengths();
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE((QList<int>{DayHours, DayMinutes, NightHours, NightMinutes}), lengths);
}

// clang-format off
void TestDayAnalysis::dayView_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("summer");
    QTest::addColumn<QStringList>("captions");

    const QString label8 = QStringLiteral("Počet denních hodin: ");
    const QString label9 = QStringLiteral("Počet nočních hodin: ");
    // The last two captions are a twelfth of each length, rounded to whole minutes: 577 / 12 =
    // 48.08 gives 48, and 864 / 12 gives 72.
    QTest::newRow("7.05 16.42 7.06")
        << "14.12." << "2024" << false
        << QStringList{"Datum dne: 14.12.2024", Dec14Caption, "Východ Slunce: 7.05", "Západ Slunce:  16.42",
                       "Východ Slunce příští den:  7.06", label8 + "9 hod 37 min = 577 min",
                       label9 + "14 hod 24 min = 864 min", "Denní hodina: 48 min ", "Noční hodina: 72 min "};
    // Summer time moves the three clock times on by one hour; the lengths and the hours derived
    // from them stay as in the row above.
    QTest::newRow("7.05 16.42 7.06, summer time")
        << "14.12." << "2024" << true
        << QStringList{"Datum dne: 14.12.2024", Dec14Caption, "Východ Slunce: 8.05", "Západ Slunce:  17.42",
                       "Východ Slunce příští den:  8.06", label8 + "9 hod 37 min = 577 min",
                       label9 + "14 hod 24 min = 864 min", "Denní hodina: 48 min ", "Noční hodina: 72 min "};
    // 510 / 12 = 42.5 must become 43. Rounding halves to the even number would give 42, so this
    // row tells the two rules apart.
    QTest::newRow("minute borrow, 42.5 shown as 43")
        << "8.1." << "2024" << false
        << QStringList{"Datum dne: 8.1.2024", "Pondělí, planeta: Měsíc, tatva:_Apas", "Východ Slunce: 7.50",
                       "Západ Slunce:  16.20", "Východ Slunce příští den:  7.49", label8 + "8 hod 30 min = 510 min",
                       label9 + "15 hod 29 min = 929 min", "Denní hodina: 43 min ", "Noční hodina: 77 min "};
    QTest::newRow("borrowed night hour carried back")
        << "2.1." << "2024" << false
        << QStringList{"Datum dne: 2.1.2024", "Úterý, planeta: Mars, tatva:_Tejas", "Východ Slunce: 7.00",
                       "Západ Slunce:  16.00", "Východ Slunce příští den:  7.00", label8 + "9 hod 0 min = 540 min",
                       label9 + "15 hod 0 min = 900 min", "Denní hodina: 45 min ", "Noční hodina: 75 min "};
    // A second half above an even number: 726 / 12 = 60.5 becomes 61. The night's 714 / 12 = 59.5
    // becomes 60, which either rounding rule would give.
    QTest::newRow("60.5 shown as 61")
        << "4.1." << "2024" << false
        << QStringList{"Datum dne: 4.1.2024", "Čtvrtek, planeta: Jupiter, tatva:_Prithivi", "Východ Slunce: 6.00",
                       "Západ Slunce:  18.06", "Východ Slunce příští den:  6.00", label8 + "12 hod 6 min = 726 min",
                       label9 + "11 hod 54 min = 714 min", "Denní hodina: 61 min ", "Noční hodina: 60 min "};
    // The sunrise keeps the zero of its almanac text, 7.05, while the computed length is printed
    // as plain numbers, 9 hod 5 min.
    QTest::newRow("minutes of the length without a zero")
        << "6.1." << "2024" << false
        << QStringList{"Datum dne: 6.1.2024", "Sobota, planeta: Saturn, tatva:_Akáša", "Východ Slunce: 7.05",
                       "Západ Slunce:  16.10", "Východ Slunce příští den:  7.06", label8 + "9 hod 5 min = 545 min",
                       label9 + "14 hod 56 min = 896 min", "Denní hodina: 45 min ", "Noční hodina: 75 min "};
    // 96 / 12 = 8 is padded to two places, hence the two spaces after the colon; the three digits
    // of 1344 / 12 = 112 are shown in full.
    QTest::newRow("one-digit day hour gets a leading space")
        << "10.1." << "2024" << false
        << QStringList{"Datum dne: 10.1.2024", "Středa, planeta: Merkur, tatva:_Wayu", "Východ Slunce: 11.00",
                       "Západ Slunce:  12.36", "Východ Slunce příští den:  11.00", label8 + "1 hod 36 min = 96 min",
                       label9 + "22 hod 24 min = 1344 min", "Denní hodina:  8 min ", "Noční hodina: 112 min "};
    // The next sunrise, 6.46, comes from the record of 1.3., which follows 29.2. in the almanac.
    QTest::newRow("29.2. of a leap year")
        << "29.2." << "2024" << false
        << QStringList{"Datum dne: 29.2.2024", "Čtvrtek, planeta: Jupiter, tatva:_Prithivi", "Východ Slunce: 6.48",
                       "Západ Slunce:  17.22", "Východ Slunce příští den:  6.46", label8 + "10 hod 34 min = 634 min",
                       label9 + "13 hod 24 min = 804 min", "Denní hodina: 53 min ", "Noční hodina: 67 min "};
}
// clang-format on

void TestDayAnalysis::dayView()
{
    QFETCH(QString, key);
    QFETCH(QString, year);
    QFETCH(bool, summer);
    QFETCH(QStringList, captions);

    Scratch scratch;
    DialogRecorder dialogs;
    TForm2 form;
    // The global is set directly, without the check box, and before the analysis whose clock times
    // depend on it.
    SummerTime = summer;
    // The temporary strings live until the end of the whole statement, so the pointers stay valid
    // throughout the call.
    Analyse(form, key.toStdString().c_str(), year.toStdString().c_str());

    QVERIFY(DayReady);
    QCOMPARE(Captions(form), captions);
    QCOMPARE(form.Label1.FocusControl(), &form.Edit1);
    QVERIFY(dialogs.messages.empty());
    // Both schedules were written for the day.
    QVERIFY(ReadBytes(scratch.dir.file("t.txt")).startsWith(QByteArray::fromStdString(DayRulerText.Str())));
    // One line end for each of the 24 planetary hours, twelve by day and twelve by night, matching
    // the division by twelve in the captions.
    QCOMPARE(ReadBytes(scratch.dir.file("t1.txt")).count("\r\n"), 24);
}

// clang-format off
void TestDayAnalysis::weekdayTable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("ruler");
    QTest::addColumn<QString>("caption");
    // 1.1.2024 was a Monday.
    QTest::newRow("Monday") << "1.1." << "MĚSÍC   APAS     " << "Pondělí, planeta: Měsíc, tatva:_Apas";
    // Some weekdays share a tattva, such as Tuesday and Sunday with Tejas or Monday and Friday
    // with Apas, so the planet is needed to tell the rows apart.
    QTest::newRow("Tuesday") << "2.1." << "MARS    TEJAS    " << "Úterý, planeta: Mars, tatva:_Tejas";
    QTest::newRow("Wednesday") << "3.1." << "MERKUR  WAYU     " << "Středa, planeta: Merkur, tatva:_Wayu";
    QTest::newRow("Thursday") << "4.1." << "JUPITER PRITHIVI " << "Čtvrtek, planeta: Jupiter, tatva:_Prithivi";
    QTest::newRow("Friday") << "5.1." << "VENUŠE  APAS     " << "Pátek, planeta: Venuše, tatva:_Apas";
    QTest::newRow("Saturday") << "6.1." << "SATURN  AKÁŠA    " << "Sobota, planeta: Saturn, tatva:_Akáša";
    QTest::newRow("Sunday") << "7.1." << "SLUNCE  TEJAS    " << "Neděle, planeta: Slunce, tatva:_Tejas";
    // A date after 29.2. of the leap year, which the rows from the first week of January do not
    // cover.
    QTest::newRow("14.12.2024, a Saturday") << "14.12." << "SATURN  AKÁŠA    "
                                            << "Sobota, planeta: Saturn, tatva:_Akáša";
}
// clang-format on

void TestDayAnalysis::weekdayTable()
{
    QFETCH(QString, key);
    QFETCH(QString, ruler);
    QFETCH(QString, caption);

    Scratch scratch;
    DialogRecorder dialogs;
    TForm2 form;
    Analyse(form, key.toStdString().c_str(), "2024");

    QVERIFY(DayReady);
    // The length is that of the CP1250 text, one byte per letter: eight places for the planet and
    // nine for the tattva. In UTF-8 the Monday text would take 19 bytes, because two of its
    // letters need two bytes each.
    QCOMPARE(DayRulerText.Length(), std::size_t{17});
    QCOMPARE(QString::fromStdString(ToUtf8(DayRulerText.Str())), ruler);
    QCOMPARE(QString::fromStdString(ToUtf8(form.Label11.Caption())), caption);
}

void TestDayAnalysis::trailingSpaceInTheDayKey()
{
    Scratch scratch;
    DialogRecorder dialogs;
    TForm2 form;
    Analyse(form, "1.1. ", "2024");

    QVERIFY(DayReady);
    // The caption joins the two fields as typed, so the space shows up between them. The key and
    // the full date below are stored without it, while the field itself is left alone.
    QCOMPARE(form.Label1.Caption(), std::string("Datum dne: 1.1. 2024"));
    QCOMPARE(DateKey, std::string("1.1."));
    QCOMPARE(FullDateText, std::string("1.1.2024"));
    QCOMPARE(form.Edit1.Text(), std::string("1.1. "));
    QCOMPARE(Captions(form)[2], QStringLiteral("Východ Slunce: 7.06"));
}

void TestDayAnalysis::yearWithLeadingZeros()
{
    Scratch scratch;
    DialogRecorder dialogs;
    TForm2 form;
    Analyse(form, "14.12.", "0024");

    QVERIFY(DayReady);
    QCOMPARE(form.Label1.Caption(), std::string("Datum dne: 14.12.0024"));
    // The year field is rewritten to the full year, but the date caption keeps the typed 0024. A
    // bare 24 is refused instead, as the rows of the next test show.
    QCOMPARE(form.Edit2.Text(), std::string("2024"));
    QCOMPARE(SelYear, std::uint16_t{2024});
    QCOMPARE(SelMonth, std::uint16_t{12});
    QCOMPARE(SelDay, std::uint16_t{14});
    QCOMPARE(QString::fromStdString(ToUtf8(form.Label11.Caption())), Dec14Caption);
}

// clang-format off
void TestDayAnalysis::stopsWithoutChangingTheView_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("almanacPresent");
    QTest::addColumn<QString>("message");

    QTest::newRow("day missing from the almanac") << "20.12." << "2024" << true << "Datum nenalezen !";
    QTest::newRow("year 24") << "2.1." << "24" << true << "Není zadán rok !";
    QTest::newRow("empty year") << "2.1." << "" << true << "Není zadán rok !";
    QTest::newRow("malformed sunrise") << "16.12." << "2024" << true << "Chybný údaj v almanachu: 16.12. 7.5";
    // The record of 15.12. is sound. The bad value is the sunrise of 16.12., read as the next
    // sunrise, and the message still names the day that was asked for.
    QTest::newRow("malformed next sunrise") << "15.12." << "2024" << true << "Chybný údaj v almanachu: 15.12. 7.5";
    // The message ends with the almanac's path, which differs from run to run, so the test appends
    // it.
    QTest::newRow("almanac missing") << "2.1." << "2024" << false << "Almanach nelze přečíst: ";
}
// clang-format on

void TestDayAnalysis::stopsWithoutChangingTheView()
{
    QFETCH(QString, key);
    QFETCH(QString, year);
    QFETCH(bool, almanacPresent);
    QFETCH(QString, message);

    Scratch scratch;
    DialogRecorder dialogs;
    TForm2 form;
    // A successful analysis first, so that the labels have known contents and DayReady is true;
    // otherwise the checks for an unchanged view and a cleared flag would prove nothing.
    Analyse(form, "14.12.", "2024");
    QVERIFY(DayReady);
    const QStringList before = Captions(form);
    if (!almanacPresent) {
        // Removed after the first analysis, which still needs the almanac.
        QVERIFY(QFile::remove(scratch.dir.driveC() + QStringLiteral("/dech/s.dat")));
        message += scratch.dir.driveC() + QStringLiteral("/dech/s.dat");
    }

    Analyse(form, key.toStdString().c_str(), year.toStdString().c_str());

    QVERIFY(!DayReady);
    QCOMPARE(FromCp1250(dialogs.messages), QStringList{message});
    QStringList expected = before;
    // The date caption is written before the point where the analysis stops, so it shows the
    // refused input while the other eight labels keep the earlier day.
    expected[0] = QStringLiteral("Datum dne: ") + key + year;
    QCOMPARE(Captions(form), expected);
    // The year stays as typed; 24, for example, is not completed to 2024.
    QCOMPARE(form.Edit2.Text(), year.toStdString());
}

// clang-format off
void TestDayAnalysis::invalidDateEndsTheHandler_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("failure");

    // The almanac has a record for 29.2., so the day key is found; it is the combination with 2023
    // that makes no date.
    QTest::newRow("29.2. of 2023") << "29.2." << "2023" << "'29.2.2023' is not a valid date";
    QTest::newRow("year not a number") << "14.12." << "20a4" << "'20a4' is not a valid integer value";
}
// clang-format on

void TestDayAnalysis::invalidDateEndsTheHandler()
{
    QFETCH(QString, key);
    QFETCH(QString, year);
    QFETCH(QString, failure);

    Scratch scratch;
    DialogRecorder dialogs;
    TForm2 form;
    Analyse(form, "14.12.", "2024");
    const QStringList before = Captions(form);
    form.Edit1.SetText(key.toStdString());
    form.Edit2.SetText(year.toStdString());

    // Called directly, the failure reaches the caller.
    try {
        // The call is expected to throw. If it returns, the next line fails the test.
        form.Bx(nullptr);
        QFAIL("Bx did not fail");
    } catch (const ConversionError& error) {
        QCOMPARE(QString::fromStdString(error.Message()), failure);
    }
    QVERIFY(!DayReady);

    // Through the guard of a user action: the error box, and the rest of the
    // handler is skipped.
    bool handlerWentOn = false;
    // RunGuarded catches the failure and reports it, so the test goes on; the flag shows whether
    // the statement after Bx was reached.
    platform::RunGuarded([&] {
        form.Bx(nullptr);
        handlerWentOn = true;
    });
    QVERIFY(!handlerWentOn);
    QVERIFY(!DayReady);
    // One entry for two failing calls: the direct call above opened no box. The box shows the
    // failure's text with a full stop added.
    QCOMPARE(FromCp1250(dialogs.errors), QStringList{failure + "."});
    QVERIFY(dialogs.messages.empty());
    QStringList expected = before;
    expected[0] = QStringLiteral("Datum dne: ") + key + year;
    QCOMPARE(Captions(form), expected);
}

void TestDayAnalysis::yearEndTakesTheSunriseOfNewYear()
{
    // 31.12.2023 was a Sunday; with the next sunrise taken from 1.1. (7.06) it
    // is the day of the schedules' worked examples: sunrise 7:05, sunset 16:05.
    Scratch scratch;
    DialogRecorder dialogs;
    TForm2 form;
    Analyse(form, "31.12.", "2023");

    QVERIFY(DayReady);
    QVERIFY(dialogs.messages.empty());
    QCOMPARE(NextSunriseText, std::string("7.06"));
    // The last five labels. Day: 16:05 - 7:05 = 9:00, 540 / 12 = 45. Night: 7:55 + 7:06 = 15:01,
    // 901 / 12 = 75.08, shown as 75.
    QCOMPARE(
        Captions(form).mid(4),
        (QStringList{"Východ Slunce příští den:  7.06", "Počet denních hodin: 9 hod 0 min = 540 min",
                     "Počet nočních hodin: 15 hod 1 min = 901 min", "Denní hodina: 45 min ", "Noční hodina: 75 min "}));
    // Both schedule files are compared byte for byte, so encoding and line ends count as well as
    // the times.
    QCOMPARE(ReadBytes(scratch.dir.file("t.txt")), Cp1250Lines(WorkedTattvas));
    QCOMPARE(ReadBytes(scratch.dir.file("t1.txt")), Cp1250Lines(WorkedPlanets));
}

void TestDayAnalysis::scheduleFileThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("firstUnchanged");  // index of the first label the analysis no longer reaches
    // The analysis alternates between labels and files: date and weekday, then t.txt, then the
    // three clock times, then t1.txt, then the lengths. A failed write therefore freezes the
    // labels from index 2 or from index 5 on.
    QTest::newRow("t.txt") << "t.txt" << 2;
    QTest::newRow("t1.txt") << "t1.txt" << 5;
}

void TestDayAnalysis::scheduleFileThatCannotBeWritten()
{
    QFETCH(QString, file);
    QFETCH(int, firstUnchanged);

    Scratch scratch;
    DialogRecorder dialogs;
    TForm2 form;
    Analyse(form, "14.12.", "2024");
    QVERIFY(DayReady);
    const QStringList before = Captions(form);
    QVERIFY(QFile::remove(scratch.dir.file(file)));
    // A directory takes the file's place, so opening that name for writing fails. The removal
    // above succeeds because the first analysis has already written the file.
    QVERIFY(QDir(scratch.dir.path()).mkdir(file));

    Analyse(form, "2.1.", "2024");

    QVERIFY(!DayReady);
    QCOMPARE(FromCp1250(dialogs.messages), QStringList{"Soubor nelze zapsat: " + file});
    QCOMPARE(Captions(form).mid(firstUnchanged), before.mid(firstUnchanged));
    // Together with the line above this pins the exact stopping point: the last label before it
    // must have changed. The two days differ there in both rows, in the weekday at index 1 and in
    // the next sunrise, 7.06 against 7.00, at index 4.
    QVERIFY(Captions(form)[firstUnchanged - 1] != before[firstUnchanged - 1]);
}

void TestDayAnalysis::memoReloadedOnceADayFileExists()
{
    Scratch scratch;
    DialogRecorder dialogs;
    TForm2 form;
    const Lines old = {"old table"};
    // A marker text that no schedule contains, to show whether the memo was replaced.
    form.Memo1.SetLines(old);

    Analyse(form, "14.12.", "2024");
    QVERIFY(DayReady);
    QCOMPARE(form.Memo1.Lines(), old);

    // Setting the name is enough; no such file is made here. From then on the analysis loads the
    // memo, and what it loads is the new tattva schedule, not the contents of 1412.txt.
    DayFileName = "1412.txt";
    Analyse(form, "31.12.", "2023");
    QVERIFY(DayReady);
    Lines expected;
    for (const std::string& line : WorkedTattvas)
        expected.push_back(ToCp1250(line));
    QCOMPARE(form.Memo1.Lines(), expected);
    // Memo1 is hidden: the label view keeps its date caption.
    QCOMPARE(form.Label1.Caption(), std::string("Datum dne: 31.12.2023"));
    QCOMPARE(form.Label1.FocusControl(), &form.Edit1);
}

void TestDayAnalysis::tableViewKeepsItsCaption()
{
    Scratch scratch;
    DialogRecorder dialogs;
    TForm2 form;
    DayFileName = "1412.txt";
    // The memo is made visible before the analysis, because its visibility decides whether Label1
    // becomes the table's heading or the date caption.
    form.Memo1.Show();

    Analyse(form, "14.12.", "2024");

    QVERIFY(DayReady);
    QCOMPARE(form.Label1.Caption(), std::string("&Rozpis tatev:"));
    QCOMPARE(form.Label1.FocusControl(), &form.Memo1);
    // The memo holds the 60 lines of the tattva schedule.
    QCOMPARE(form.Memo1.Lines().size(), std::size_t{60});
}

void TestDayAnalysis::startUpAnalysesToday()
{
    Scratch scratch;
    scratch.dir.copyData();
    // Written again after copyData(), so that the short almanac of this file is the one in place
    // whatever the copied data holds.
    WriteBytes(scratch.dir.driveC() + QStringLiteral("/dech/s.dat"), Cp1250Lines(DayAlmanac));
    DialogRecorder dialogs;
    // The fraction is part of a day, so the clock stands at six in the morning. It must be set
    // before Create(), which takes today's date from it.
    ClockOverride clock(EncodeDate(2024, 12, 14) + 0.25);

    const std::unique_ptr<TForm2> form = TForm2::Create();

    QVERIFY(dialogs.messages.empty());
    QVERIFY(dialogs.errors.empty());
    QVERIFY(DayReady);
    // Start-up fills both fields from the clock, in the same form as the almanac's day keys, with
    // the closing full stop.
    QCOMPARE(form->Edit1.Text(), std::string("14.12."));
    QCOMPARE(form->Edit2.Text(), std::string("2024"));
    QCOMPARE(Captions(*form).mid(0, 3), (QStringList{"Datum dne: 14.12.2024", Dec14Caption, "Východ Slunce: 7.05"}));
}

void TestDayAnalysis::startUpReportsAMissingDayTwice()
{
    Scratch scratch;
    scratch.dir.copyData();
    WriteBytes(scratch.dir.driveC() + QStringLiteral("/dech/s.dat"), Cp1250Lines(DayAlmanac));
    DialogRecorder dialogs;
    // The almanac has no record for 20.12., so each lookup of today fails.
    ClockOverride clock(EncodeDate(2024, 12, 20) + 0.25);

    const std::unique_ptr<TForm2> form = TForm2::Create();

    // Once by the lookup of start-up, once by the lookup inside the analysis.
    QCOMPARE(FromCp1250(dialogs.messages), (QStringList{"Datum nenalezen !", "Datum nenalezen !"}));
    QVERIFY(dialogs.errors.empty());
    QVERIFY(!DayReady);
    // As with a day typed by the user, the date caption is set although the analysis then stops.
    QCOMPARE(form->Label1.Caption(), std::string("Datum dne: 20.12.2024"));
    // Start-up went on past the analysis.
    QVERIFY(platform::HasIdleHandler());
}

QTEST_MAIN(TestDayAnalysis)
#include "test_day_analysis.moc"
