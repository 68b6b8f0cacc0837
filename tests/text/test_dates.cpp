// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Date stamps: calendar fields, weekdays, time of day, date and time texts,
// date parsing and the replaceable clock.
#include <QDateTime>
#include <QtTest>

#include <cmath>
#include <string>

#include "TestSupport.h"
#include "text/Clock.h"
#include "text/Conversions.h"
#include "text/Failure.h"

namespace {

// Checks date stamps, doubles whose whole part counts days from 30.12.1899 and whose fraction is
// the time of day, against tables of known values and a walk through the whole calendar. Each slot
// ending in _data fills a table, and Qt Test runs the slot of the same name once per row. Where a
// result depends on the present day, the test installs a ClockOverride first, and leaving its
// scope brings the earlier clock back.
constexpr double kMsPerDay = 86'400'000.0;

// The size is passed along, so the copy does not depend on a terminating zero.
std::string Str(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

class DatesTest : public QObject {
    Q_OBJECT

private slots:
    void knownDays_data();
    void knownDays();
    void everyDayOfTheCalendar();
    void beforeYearOne();
    void negativeStampsCountTowardsZero();

    void timeFieldsRounding_data();
    void timeFieldsRounding();
    void timeText_data();
    void timeText();

    void leapYears_data();
    void leapYears();

    void textToDate_data();
    void textToDate();
    void textToDateFails_data();
    void textToDateFails();
    void twoDigitYearTakesTheClocksCentury();

    void clockCanBeReplaced();
};

// Weekdays run from 1 for Sunday to 7 for Saturday. The expected texts leave day and month
// unpadded but fill the year to four digits, as in 1.1.0024.
void DatesTest::knownDays_data()
{
    QTest::addColumn<double>("stamp");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("day 0") << 0.0 << 1899 << 12 << 30 << 7 << QByteArray("30.12.1899");
    QTest::newRow("1.1.1900") << 2.0 << 1900 << 1 << 1 << 2 << QByteArray("1.1.1900");
    QTest::newRow("1.1.2000") << 36526.0 << 2000 << 1 << 1 << 7 << QByteArray("1.1.2000");
    QTest::newRow("14.12.2024 noon") << 45640.5 << 2024 << 12 << 14 << 7 << QByteArray("14.12.2024");
    QTest::newRow("1.3.2025") << 45717.25 << 2025 << 3 << 1 << 7 << QByteArray("1.3.2025");
    QTest::newRow("1.1.0001") << -693593.0 << 1 << 1 << 1 << 2 << QByteArray("1.1.0001");
    QTest::newRow("31.12.9999") << 2958465.0 << 9999 << 12 << 31 << 6 << QByteArray("31.12.9999");
    QTest::newRow("year 24") << -685193.0 << 24 << 1 << 1 << 2 << QByteArray("1.1.0024");
}

void DatesTest::knownDays()
{
    QFETCH(double, stamp);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, weekday);
    QFETCH(QByteArray, text);
    const DateParts parts = DateFields(stamp);
    QCOMPARE(int(parts.year), year);
    QCOMPARE(int(parts.month), month);
    QCOMPARE(int(parts.day), day);
    QCOMPARE(WeekdayOf(stamp), weekday);
    QCOMPARE(DateText(stamp), Str(text));
    // Encoding gives the whole day, so the time is cut off first: 45640.5 must match 45640.
    // Rounding down suits these rows because the negative ones are whole; for -1.25 it would give
    // -2, although the day is -1.
    QCOMPARE(EncodeDate(year, month, day), std::floor(stamp));
}

// Walks every day from 1.1.0001 to 31.12.9999 by the calendar rules alone and
// checks encoding, decoding and the weekday against the walk.
void DatesTest::everyDayOfTheCalendar()
{
    // Whole days are exact in a double, so adding 1.0 for each day never drifts and the stamps can
    // be compared with plain inequality.
    double expectedStamp = -693593.0;
    int expectedWeekday = 2;  // 1.1.0001 was a Monday
    for (int y = 1; y <= 9999; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const int length = DaysInMonth(y, m);
            for (int d = 1; d <= length; ++d) {
                const DateStamp stamp = EncodeDate(y, m, d);
                if (stamp != expectedStamp)
                    QFAIL(qPrintable(QStringLiteral("EncodeDate(%1, %2, %3) = %4").arg(y).arg(m).arg(d).arg(stamp)));
                // Below day 0 the time of day counts away from zero.
                for (const double time : {0.0, 0.999}) {
                    // A time moves the stamp away from zero on either side: day -10 at 0.999 is
                    // -10.999, day 10 is 10.999. The value 0.999 is about 23:58:34, late in the
                    // day yet too far from midnight to round into the next one.
                    const DateStamp moment = stamp < 0 ? stamp - time : stamp + time;
                    const DateParts parts = DateFields(moment);
                    if (parts.year != y || parts.month != m || parts.day != d || WeekdayOf(moment) != expectedWeekday)
                        QFAIL(qPrintable(QStringLiteral("%1.%2.%3 at %4 decoded as %5.%6.%7, weekday %8")
                                             .arg(d)
                                             .arg(m)
                                             .arg(y)
                                             .arg(time)
                                             .arg(parts.day)
                                             .arg(parts.month)
                                             .arg(parts.year)
                                             .arg(WeekdayOf(moment))));
                }
                expectedStamp += 1.0;
                // Steps 1 to 7 and wraps: 6 gives 7, and 7 gives 7 % 7 + 1 = 1.
                expectedWeekday = expectedWeekday % 7 + 1;
            }
        }
    }
    // The last step leaves the count one past 31.12.9999, which is 2958465. A month of the wrong
    // length anywhere in the walk would show up here too.
    QCOMPARE(expectedStamp, 2958466.0);
}

void DatesTest::beforeYearOne()
{
    // One day before 1.1.0001, the earliest date with real fields. Anything earlier decodes to
    // zeros instead of failing, and its text becomes 0.0.0000.
    const DateParts parts = DateFields(-693594.0);
    QCOMPARE(int(parts.year), 0);
    QCOMPARE(int(parts.month), 0);
    QCOMPARE(int(parts.day), 0);
    QCOMPARE(DateText(-1e9), std::string("0.0.0000"));
    // Non-finite stamps decode as day 0 instead of failing.
    QCOMPARE(DateText(std::nan("")), std::string("30.12.1899"));
}

// The fraction of a negative stamp is still the time of day: -1.25 is
// 29.12.1899 at 6:00.
void DatesTest::negativeStampsCountTowardsZero()
{
    const DateParts parts = DateFields(-1.25);
    QCOMPARE(int(parts.day), 29);
    QCOMPARE(int(parts.month), 12);
    // Day -1 is 29.12.1899, a Friday, one before the Saturday of day 0. Rounding -1.25 down to -2
    // would give Thursday, 5.
    QCOMPARE(WeekdayOf(-1.25), 6);
    QCOMPARE(TimeText(-1.25), std::string("6:00:00"));
    // The half day counts away from zero, so this is still noon on the first day. Rounded down, it
    // would be -693594 and fall before year one.
    QCOMPARE(DateText(-693593.5), std::string("1.1.0001"));
}

// clang-format off
void DatesTest::timeFieldsRounding_data()
{
    QTest::addColumn<double>("stamp");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QByteArray>("date");
    // s / 2048 of a day is exactly 42187.5 * s ms: exact halves go to even.
    QTest::newRow("half up to even") << 1.0 / 2048 << 0 << 0 << 42 << 188 << QByteArray("30.12.1899");
    // 3 / 2048 of a day is 126562.5 ms, which is 2 min 6 s and 562.5 ms; the even neighbour is
    // 562. In the row above, 42187.5 ms ends in 187.5 and goes up to 188. Dividing by a power of
    // two keeps both halves exact.
    QTest::newRow("half down to even") << 3.0 / 2048 << 0 << 2 << 6 << 562 << QByteArray("30.12.1899");
    QTest::newRow("negative half") << -3.0 / 2048 << 0 << 2 << 6 << 562 << QByteArray("30.12.1899");
    // Less than half a millisecond before midnight belongs to the next day.
    QTest::newRow("0.4 ms before midnight") << 45001.0 - 0.4 / kMsPerDay << 0 << 0 << 0 << 0 << QByteArray("16.3.2023");
    // 86399999.4 ms rounds down and stays on 15.3.2023. At 0.4 ms before midnight, 86399999.6
    // rounds to a full day, so the time becomes zero and the date must move on with it.
    QTest::newRow("0.6 ms before midnight") << 45001.0 - 0.6 / kMsPerDay << 23 << 59 << 59 << 999 << QByteArray("15.3.2023");
    QTest::newRow("noon") << 45000.5 << 12 << 0 << 0 << 0 << QByteArray("15.3.2023");
    QTest::newRow("span of days") << 3.75 << 18 << 0 << 0 << 0 << QByteArray("2.1.1900");
    // 3723.5 s is 1 h 2 min 3.5 s. The whole part is zero, so the date stays on day 0 despite the
    // sign.
    QTest::newRow("negative span") << -(3723.5 / 86400) << 1 << 2 << 3 << 500 << QByteArray("30.12.1899");
}
// clang-format on

void DatesTest::timeFieldsRounding()
{
    QFETCH(double, stamp);
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    QFETCH(int, ms);
    QFETCH(QByteArray, date);
    const TimeParts parts = TimeFields(stamp);
    QCOMPARE(int(parts.hours), h);
    QCOMPARE(int(parts.minutes), m);
    QCOMPARE(int(parts.seconds), s);
    QCOMPARE(int(parts.milliseconds), ms);
    QCOMPARE(DateText(stamp), Str(date));
    // Parsing the date text back gives the stamp of the rounded day, so the weekday has to roll
    // over at midnight together with the date. The four-digit years make this independent of the
    // clock.
    QCOMPARE(WeekdayOf(stamp), WeekdayOf(TextToDate(Str(date))));
}

void DatesTest::timeText_data()
{
    QTest::addColumn<double>("stamp");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0.0 << QByteArray("0:00:00");
    // 545.4 s is 9 min 5.4 s. The hour has no leading zero, while minutes and seconds take two
    // digits.
    QTest::newRow("span 9 min 5.4 s") << (9 * 60 + 5.4) / 86400 << QByteArray("0:09:05");
    QTest::newRow("9:05:03") << 45000 + EncodeTime(9, 5, 3, 0) << QByteArray("9:05:03");
    QTest::newRow("14:30:00") << 45000 + EncodeTime(14, 30, 0, 0) << QByteArray("14:30:00");
    // The milliseconds are dropped, not rounded, so the text stops at 23:59:59 and does not turn
    // into midnight.
    QTest::newRow("23:59:59.999") << 45000 + EncodeTime(23, 59, 59, 999) << QByteArray("23:59:59");
    QTest::newRow("seconds not rounded") << EncodeTime(10, 0, 0, 999) << QByteArray("10:00:00");
    // Whole days do not count into the hours: one day and two hours reads 2:00:01, not 26:00:01.
    QTest::newRow("span beyond a day") << 1 + EncodeTime(2, 0, 1, 0) << QByteArray("2:00:01");
}

void DatesTest::timeText()
{
    QFETCH(double, stamp);
    QFETCH(QByteArray, text);
    QCOMPARE(TimeText(stamp), Str(text));
}

void DatesTest::leapYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    QTest::newRow("2023") << 2023 << false;
    QTest::newRow("2024") << 2024 << true;
    // A century year is a leap year only when 400 divides it, so 1900 and 2100 are ordinary while
    // 2000 is not.
    QTest::newRow("1900") << 1900 << false;
    QTest::newRow("2000") << 2000 << true;
    QTest::newRow("2100") << 2100 << false;
    QTest::newRow("4") << 4 << true;
}

void DatesTest::leapYears()
{
    QFETCH(int, year);
    QFETCH(bool, leap);
    QCOMPARE(IsLeapYear(year), leap);
    QCOMPARE(DaysInMonth(year, 2), leap ? 29 : 28);
    QCOMPARE(DaysInMonth(year, 4), 30);
    QCOMPARE(DaysInMonth(year, 12), 31);
    // The distance between the firsts of February and March ties the encoding to the same leap
    // rule as the month lengths.
    QCOMPARE(EncodeDate(year, 3, 1) - EncodeDate(year, 2, 1), leap ? 29.0 : 28.0);
}

void DatesTest::textToDate_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    // The clock stands at 15.6.2031.
    QTest::newRow("full") << QByteArray("14.12.2024") << 2024 << 12 << 14;
    // With no separator after the month the year may be left out and comes from the clock, here
    // 2031.
    QTest::newRow("day and month: current year") << QByteArray("1.3") << 2031 << 3 << 1;
    QTest::newRow("day and month, trailing spaces") << QByteArray("1.3  ") << 2031 << 3 << 1;
    QTest::newRow("spaces everywhere") << QByteArray(" 1 . 3 . 2024 .") << 2024 << 3 << 1;
    QTest::newRow("final separator and spaces") << QByteArray("1.3.2024.  ") << 2024 << 3 << 1;
    QTest::newRow("leading zeros") << QByteArray("01.03.2024") << 2024 << 3 << 1;
    QTest::newRow("two-digit year") << QByteArray("1.3.24") << 2024 << 3 << 1;
    // The value decides, not the number of digits: 0024 is 24 and gets the clock's century, 2000 +
    // 24 = 2024.
    QTest::newRow("year 0024 by value") << QByteArray("1.3.0024") << 2024 << 3 << 1;
    QTest::newRow("year 0") << QByteArray("1.3.0") << 2000 << 3 << 1;
    // All values from 0 to 99 go into the clock's century, so 99 means 2099 even though 1999 is
    // nearer to 2031.
    QTest::newRow("year 99") << QByteArray("1.3.99") << 2099 << 3 << 1;
    // From 100 on, the year is taken as written.
    QTest::newRow("year 100") << QByteArray("1.3.100") << 100 << 3 << 1;
    QTest::newRow("leap day") << QByteArray("29.2.2024") << 2024 << 2 << 29;
    QTest::newRow("leap day 2000") << QByteArray("29.2.2000") << 2000 << 2 << 29;
    QTest::newRow("first day") << QByteArray("1.1.1") << 2001 << 1 << 1;
    QTest::newRow("last day") << QByteArray("31.12.9999") << 9999 << 12 << 31;
}

void DatesTest::textToDate()
{
    QFETCH(QByteArray, text);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    // The clock carries a time of day, but the parsed stamp must equal a whole day, so none of the
    // 0.4 may leak into the result.
    ClockOverride clock(EncodeDate(2031, 6, 15) + 0.4);
    QCOMPARE(TextToDate(Str(text)), EncodeDate(year, month, day));
}

void DatesTest::textToDateFails_data()
{
    QTest::addColumn<QByteArray>("text");
    // A separator after the month requires a year, unlike the accepted 1.3 without one.
    QTest::newRow("separator but no year") << QByteArray("1.3.");
    QTest::newRow("31 April") << QByteArray("31.4.2024");
    QTest::newRow("29.2.2023") << QByteArray("29.2.2023");
    QTest::newRow("29.2.1900") << QByteArray("29.2.1900");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("spaces") << QByteArray("   ");
    QTest::newRow("one number") << QByteArray("14");
    QTest::newRow("one number and separator") << QByteArray("14.");
    // One separator may follow the year, as the accepted rows show, but not a second.
    QTest::newRow("two final separators") << QByteArray("1.3.2024..");
    QTest::newRow("trailing letter") << QByteArray("1.3.2024x");
    QTest::newRow("number after year") << QByteArray("1.3.2024 5");
    QTest::newRow("day 0") << QByteArray("0.3.2024");
    QTest::newRow("day 32") << QByteArray("32.1.2024");
    QTest::newRow("month 13") << QByteArray("1.13.2024");
    QTest::newRow("month 0") << QByteArray("1.0.2024");
    QTest::newRow("five-digit year") << QByteArray("1.3.10000");
    QTest::newRow("year 2024 with extra digit") << QByteArray("1.3.20245");
    QTest::newRow("commas") << QByteArray("1,3,2024");
    QTest::newRow("minus") << QByteArray("1.3.-5");
    QTest::newRow("slashes") << QByteArray("1/3/2024");
    // Blanks are skipped between the parts, but a tab is not taken as a blank.
    QTest::newRow("tab") << QByteArray("\t1.3.2024");
}

void DatesTest::textToDateFails()
{
    QFETCH(QByteArray, text);
    ClockOverride clock(EncodeDate(2031, 6, 15));
    try {
        const DateStamp stamp = TextToDate(Str(text));
        // Reached only when the parser accepts the text; it fails the row and shows the date that
        // came out.
        QFAIL(qPrintable(QStringLiteral("decoded as %1").arg(QString::fromStdString(DateText(stamp)))));
    } catch (const ConversionError& e) {
        // The message quotes the input unchanged, including its spaces, so the empty text gives ''
        // is not a valid date.
        QCOMPARE(e.Message(), "'" + Str(text) + "' is not a valid date");
    }
}

void DatesTest::twoDigitYearTakesTheClocksCentury()
{
    {
        // Shortly before midnight the century is still 1900, so 24 becomes 1924.
        ClockOverride clock(EncodeDate(1999, 12, 31) + 0.99);
        QCOMPARE(TextToDate("1.3.24"), EncodeDate(1924, 3, 1));
        QCOMPARE(TextToDate("1.3"), EncodeDate(1999, 3, 1));
        // The installed clock reads this member at each call, so the assignment alone moves the
        // next parse into the new century.
        clock.now = EncodeDate(2000, 1, 1);
        QCOMPARE(TextToDate("1.3.24"), EncodeDate(2024, 3, 1));
    }
    {
        // Without a year the current year decides whether 29 February exists.
        ClockOverride clock(EncodeDate(2023, 5, 5));
        // 2023 has no 29 February, so the same text that works in 2024 must throw here.
        QVERIFY_THROWS_EXCEPTION(ConversionError, TextToDate("29.2"));
        clock.now = EncodeDate(2024, 5, 5);
        QCOMPARE(TextToDate("29.2"), EncodeDate(2024, 2, 29));
    }
}

void DatesTest::clockCanBeReplaced()
{
    const DateStamp fixed = EncodeDate(2024, 12, 14) + EncodeTime(9, 5, 3, 250);
    {
        ClockOverride clock(fixed);
        QCOMPARE(CurrentStamp(), fixed);
        clock.advanceSeconds(1.5);
        // 9:05:03.250 plus 1.5 s is 9:05:04.750. The text drops the fraction, so the next check
        // reads the 750 ms separately.
        QCOMPARE(TimeText(CurrentStamp()), std::string("9:05:04"));
        QCOMPARE(int(TimeFields(CurrentStamp()).milliseconds), 750);
    }
    // Back on the system clock: local time, to well within a minute.
    const QDateTime now = QDateTime::currentDateTime();
    // Builds the stamp independently with Qt: days since 30.12.1899 plus the local time as a
    // fraction of a day.
    const double expected =
        double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / kMsPerDay;
    // The clocks are read one after the other and cannot match exactly; the tolerance is 60 s
    // expressed in days.
    QVERIFY2(std::fabs(CurrentStamp() - expected) < 60.0 / 86400,
             qPrintable(QString::fromStdString(DateText(CurrentStamp()) + " " + TimeText(CurrentStamp()))));
    QVERIFY(std::fabs(SystemStamp() - expected) < 60.0 / 86400);
}

QTEST_GUILESS_MAIN(DatesTest)
#include "test_dates.moc"
