// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What is in force at a moment, on a small almanac in memory: the tattva and
// the planetary hour with their starts, ends and minutes left, the next
// changes across the next day's table, the summer clock, and the sentences
// given in place of an answer.

#include <QTest>

#include <string>
#include <vector>

#include "state/Now.h"
#include "text/Cp1250.h"

namespace {

// The worked Sunday 14.12.2025: sunrise 7.05, sunset 16.05, next sunrise 7.06.
// 16.12. is missing; 18.12. is the last record.
const std::vector<std::string> Almanac = {
    "13.12.", "7.04", "16.05",  //
    "14.12.", "7.05", "16.05",  //
    "15.12.", "7.06", "16.05",  //
    "17.12.", "7.08", "16.06",  //
    "18.12.", "7.08", "16.06",
};

// Central European time: summer time (+60) from 29.3.2026 1:00 UTC (2:00
// standard) to 25.10.2026 1:00 UTC (2:00 standard).
SummerClock CentralEurope()
{
    SummerClock clock;
    // Each entry pairs the standard-time minute of a change with the offset in force from then on.
    // Both use minute 120, since 2:00 standard time is also the moment the summer clock shows 3:00
    // in October. Before the first entry the offset is 0, as the January row shows.
    clock.changes = {{MinuteIndex(2026, 3, 29, 120), 60}, {MinuteIndex(2026, 10, 25, 120), 0}};
    return clock;
}

NowAnswer Ask(int month, int day, int hour, int minute, int changes = 5,
              const std::vector<std::string>* almanac = &Almanac)
{
    // The year is fixed to 2025 to fit the small almanac. A null almanac stands for a file that
    // could not be read; almanacPath is needed only for the sentence that reports this.
    NowQuery query;
    query.almanac = almanac;
    query.almanacPath = "/x/s.dat";
    query.year = 2025;
    query.month = month;
    query.day = day;
    query.minuteOfDay = hour * 60 + minute;
    query.changes = changes;
    return AnswerAt(query);
}

QString Utf8(const std::string& cp1250) { return QString::fromStdString(ToUtf8(cp1250)); }

// One change as "7:29 Wayu" or "7:50 Venuše 2".
QString ChangeText(const NowChange& change)
{
    // A change may carry a tattva, a planet or both, when they begin in the same minute. The hour
    // number belongs to the planet and is left out with it.
    QString text = QString::fromStdString(change.time);
    if (change.tattva)
        text += QLatin1Char(' ') + Utf8(TattvaName(*change.tattva));
    if (change.planet)
        text += QStringLiteral(" %1 %2").arg(Utf8(PlanetName(*change.planet))).arg(change.hourNumber);
    return text;
}

}  // namespace

class TestNow : public QObject {
    Q_OBJECT

private slots:
    void inForce_data()
    {
        // tableDay is the day whose sunrise began the table in force. It differs from day between
        // midnight and sunrise.
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("minuteOfDay");
        QTest::addColumn<int>("tableDay");
        QTest::addColumn<QString>("tattva");  // name start-end left
        QTest::addColumn<QString>("hour");    // planet kind number start-end left
        // clang-format off
        QTest::newRow("sunrise")          << 14 << 7 * 60 + 5  << 14 << "Akaša 7:05-7:29 24"     << "Slunce day 1 7:05-7:50 45";
        // Eleven hours of 45 minutes lead from 7:05 to 15:20, where the twelfth begins. One minute
        // before sunset it has 1 minute left.
        QTest::newRow("last day hour")    << 14 << 16 * 60 + 4 << 14 << "Tejas 15:53-16:17 13"   << "Saturn day 12 15:20-16:05 1";
        // A start belongs to the new hour, so 16:05 is already night. From 16:05 to 7:06 there are
        // 901 minutes: eleven hours of 75 reach 5:50, and the twelfth takes the remaining 76.
        QTest::newRow("sunset")           << 14 << 16 * 60 + 5 << 14 << "Tejas 15:53-16:17 12"   << "Jupiter night 1 16:05-17:20 75";
        QTest::newRow("before midnight")  << 14 << 23 * 60 + 59 << 14 << "Tejas 23:53-0:17 18"   << "Saturn night 7 23:35-0:50 51";
        // The date changes but the table does not: the same rows stay in force and both counts
        // fall by one from the row above.
        QTest::newRow("midnight")         << 15 << 0           << 14 << "Tejas 23:53-0:17 17"    << "Saturn night 7 23:35-0:50 50";
        // Past the table's 1435 rows (6:59) its last row holds until the
        // next day's sunrise at 7:06.
        QTest::newRow("last minute")      << 15 << 7 * 60 + 5  << 14 << "Apas 6:41-7:06 1"       << "Merkur night 12 5:50-7:06 1";
        // The day of 15.12. has 539 minutes from 7:06 to 16:05; a twelfth is 44.9, which gives the
        // hour of 45.
        QTest::newRow("next sunrise")     << 15 << 7 * 60 + 6  << 15 << "Akaša 7:06-7:30 24"     << "Měsíc day 1 7:06-7:51 45";
        // One minute before sunrise still belongs to the table of 13.12., which starts at 7:04.
        // Its sixtieth tattva begins 59 times 24 minutes later, at 6:40, and holds until 7:05.
        QTest::newRow("before a sunrise") << 14 << 7 * 60 + 4  << 13 << "Apas 6:40-7:05 1"       << "Mars night 12 5:50-7:05 1";
        // clang-format on
    }
    void inForce()
    {
        QFETCH(int, day);
        QFETCH(int, minuteOfDay);
        QFETCH(int, tableDay);
        QFETCH(QString, tattva);
        QFETCH(QString, hour);
        const NowAnswer answer = Ask(12, day, minuteOfDay / 60, minuteOfDay % 60);
        // Checked first because the other fields mean something only when there is no failure; the
        // sentence is printed if there is one.
        QVERIFY2(answer.failure.empty(), answer.failure.c_str());
        QCOMPARE(answer.day, tableDay);
        QCOMPARE(QStringLiteral("%1 %2-%3 %4")
                     .arg(Utf8(TattvaName(answer.tattva)), QString::fromStdString(answer.tattvaStart),
                          QString::fromStdString(answer.tattvaEnd))
                     .arg(answer.tattvaMinutesLeft),
                 tattva);
        // Each arg() call fills the lowest markers still open, so the calls must stay in the order
        // of the numbers in the pattern.
        QCOMPARE(QStringLiteral("%1 %2 %3 %4-%5 %6")
                     .arg(Utf8(PlanetName(answer.planet)), answer.night ? "night" : "day")
                     .arg(answer.hourNumber)
                     .arg(QString::fromStdString(answer.hourStart), QString::fromStdString(answer.hourEnd))
                     .arg(answer.hourMinutesLeft),
                 hour);
    }

    void rulerOfTheTableDay()
    {
        const NowAnswer sunday = Ask(12, 14, 12, 0);
        // Two padded columns, 8 and 9 characters wide; the trailing spaces are part of the text.
        QCOMPARE(Utf8(sunday.dayRuler), QStringLiteral("SLUNCE  TEJAS    "));
        QCOMPARE(Utf8(sunday.rulerSentence), QStringLiteral("Neděle, planeta: Slunce, tatva:_Tejas"));
        QCOMPARE(sunday.rulerPlanet, Planet::Slunce);
        QCOMPARE(sunday.rulerTattva, Tattva::Tejas);
        // Before Monday's sunrise the Sunday still rules.
        QCOMPARE(Ask(12, 15, 7, 0).rulerPlanet, Planet::Slunce);
        // 7:06 is Monday's sunrise itself, so the ruler changes in that very minute.
        QCOMPARE(Ask(12, 15, 7, 6).rulerPlanet, Planet::Mesic);
    }

    void nextChangesCrossIntoTheNextTable_data()
    {
        QTest::addColumn<int>("minuteOfDay");
        QTest::addColumn<int>("day");
        QTest::addColumn<QStringList>("changes");
        // What begins at 7:05 is already in force and is not listed. Tattvas every 24 minutes and
        // hours every 45 are merged by time, and the list stops at the five changes that Ask()
        // requests by default.
        QTest::newRow("from sunrise") << 7 * 60 + 5 << 14
                                      << QStringList{"7:29 Wayu", "7:50 Venuše 2", "7:53 Tejas", "8:17 Prithivi",
                                                     "8:35 Merkur 3"};
        // The next table begins with both its Akaša and its first hour.
        QTest::newRow("before sunrise") << 6 * 60 + 45 << 15
                                        << QStringList{"7:06 Akaša Měsíc 1", "7:30 Wayu", "7:51 Saturn 2", "7:54 Tejas",
                                                       "8:18 Prithivi"};
    }
    void nextChangesCrossIntoTheNextTable()
    {
        QFETCH(int, minuteOfDay);
        QFETCH(int, day);
        QFETCH(QStringList, changes);
        const NowAnswer answer = Ask(12, day, minuteOfDay / 60, minuteOfDay % 60);
        QStringList texts;
        for (const NowChange& change : answer.next)
            texts << ChangeText(change);
        QCOMPARE(texts, changes);
    }

    void failuresAreSentences_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("minuteOfDay");
        QTest::addColumn<bool>("noAlmanac");
        QTest::addColumn<QString>("failure");
        // clang-format off
        QTest::newRow("no almanac")           << 14 << 600 << true  << "Almanach nelze přečíst: /x/s.dat";
        QTest::newRow("missing day")          << 16 << 600 << false << "Almanach nemá den 16.12.";
        // Before its sunrise the 17th belongs to the missing 16th.
        QTest::newRow("before its sunrise")   << 17 << 300 << false << "Almanach nemá den 16.12.";
        // The last record has no next sunrise.
        QTest::newRow("last record")          << 18 << 600 << false << "Chybný údaj v almanachu: 18.12. ";
        QTest::newRow("after the last")       << 19 << 600 << false << "Almanach nemá den 19.12.";
        // clang-format on
    }
    void failuresAreSentences()
    {
        QFETCH(int, day);
        QFETCH(int, minuteOfDay);
        QFETCH(bool, noAlmanac);
        QFETCH(QString, failure);
        const NowAnswer answer = Ask(12, day, minuteOfDay / 60, minuteOfDay % 60, 5, noAlmanac ? nullptr : &Almanac);
        QCOMPARE(Utf8(answer.failure), failure);
    }

    // A time of the wrong form, or no time of the day, refuses the day; the
    // first refused text is named, as the day analysis names it.
    void badTimesAreNamed_data()
    {
        QTest::addColumn<QString>("sunrise");
        QTest::addColumn<QString>("sunset");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("named");
        // clang-format off
        QTest::newRow("one-digit minute")   << "7.5"   << "16.05" << "7.06"  << "7.5";
        QTest::newRow("sunrise 25.70")      << "25.70" << "16.05" << "7.06"  << "25.70";
        QTest::newRow("sunrise 99.99")      << "99.99" << "16.05" << "7.06"  << "99.99";
        QTest::newRow("sunset minute 60")   << "7.05"  << "16.60" << "7.06"  << "16.60";
        // A typing slip, which until now gave rows keyed past minute 59 ("7:61").
        QTest::newRow("sunrise 7.61")       << "7.61"  << "16.05" << "7.06"  << "7.61";
        QTest::newRow("next sunrise 24.06") << "7.05"  << "16.05" << "24.06" << "24.06";
        QTest::newRow("first fault named")  << "7.05"  << "16.99" << "24.06" << "16.99";
        // clang-format on
    }
    void badTimesAreNamed()
    {
        QFETCH(QString, sunrise);
        QFETCH(QString, sunset);
        QFETCH(QString, next);
        QFETCH(QString, named);
        const std::vector<std::string> almanac = {"14.12.", sunrise.toStdString(), sunset.toStdString(),
                                                  "15.12.", next.toStdString(),    "16.05"};
        QCOMPARE(Utf8(Ask(12, 14, 12, 0, 5, &almanac).failure),
                 QStringLiteral("Chybný údaj v almanachu: 14.12. ") + named);
    }

    void summerClockReadsTheWallClock_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("local");
        QTest::addColumn<int>("standard");  // minutes of the standard-time day, on the same date
        // clang-format off
        QTest::newRow("winter")                << 1  << 10 << 600 << 600;
        // 10:00 on the summer clock is 9:00 standard time, so 600 becomes 540.
        QTest::newRow("summer")                << 7  << 10 << 600 << 540;
        QTest::newRow("before going forward")  << 3  << 29 << 119 << 119;
        // 2:30 never appears on this clock. It is read with the offset from before the change and
        // stays 150.
        QTest::newRow("skipped hour")          << 3  << 29 << 150 << 150;
        QTest::newRow("after going forward")   << 3  << 29 << 180 << 120;
        // 2:30 appears twice on this day. The first, still in summer time, is taken: 150 less 60
        // is 90.
        QTest::newRow("repeated hour")         << 10 << 25 << 150 << 90;
        QTest::newRow("after going back")      << 10 << 25 << 180 << 180;
        // clang-format on
    }
    void summerClockReadsTheWallClock()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, local);
        QFETCH(int, standard);
        const SummerClock clock = CentralEurope();
        const StandardMinute found = clock.FromLocal(MinuteIndex(2026, month, day, local));
        QCOMPARE(found, MinuteIndex(2026, month, day, standard));
        // The skipped hour does not survive the way back: standard minute 150 lies after the
        // change at 120 and is shown as 3:30, not 2:30. The tag is wrapped in a QByteArray so that
        // its text is compared, not a pointer.
        if (QByteArray(QTest::currentDataTag()) != "skipped hour")
            QCOMPARE(ClockText(clock, found),
                     std::to_string(local / 60) + ":" + (local % 60 < 10 ? "0" : "") + std::to_string(local % 60));
    }
};

QTEST_MAIN(TestNow)
#include "test_now.moc"
