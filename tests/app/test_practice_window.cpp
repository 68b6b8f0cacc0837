// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Praxe window over a log in the scratch folder: the totals and the
// streaks of the clock's day, the calendar's shades, the list newest first
// and sorted by a column, delete after the question, the dark palette; and
// the ways it opens: the Dech page's button and the tray's "Praxe".
#include <QApplication>
#include <QStyle>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <optional>

#include "TestSupport.h"
#include "TestWorld.h"
#include "app/now/NowCompanion.h"
#include "app/practice/PracticeCompanion.h"
#include "app/practice/PracticePicture.h"
#include "app/practice/PracticeWindow.h"
#include "app/window/Unit2.h"
#include "practice/Exchange.h"
#include "practice/PracticeLog.h"

namespace {

// A session at `hour`:00 on `day`.`month`.2026 of `minutes` minutes.
practice::Session At(int month, int day, int hour, int minutes, int offset = 60)
{
    // The arguments must form a real date and hour, because the parse result is dereferenced
    // unchecked. Padding to two digits turns At(4, 1, 6, 12) into "2026-04-01T06:00:00+00:00".
    const auto start = practice::ParseStartText(QStringLiteral("2026-%1-%2T%3:00:00+00:00")
                                                    .arg(month, 2, 10, QLatin1Char('0'))
                                                    .arg(day, 2, 10, QLatin1Char('0'))
                                                    .arg(hour, 2, 10, QLatin1Char('0'))
                                                    .toStdString());
    practice::Session s;
    // Only the clock reading is taken from the parsed text; the offset comes from the parameter,
    // so `hour` stays local time. At(3, 28, 7, 10) is therefore written back as
    // 2026-03-28T07:00:00+01:00, and sessions from 29.3. on pass 120 for summer time.
    s.localStart = start->first;
    s.offsetMinutes = offset;
    s.seconds = minutes * 60;
    // Two breaths a minute, so a session of 30 min shows 60 in the list.
    s.breaths = minutes * 2;
    s.inhale = s.hold = s.exhale = 8;
    s.ending = practice::Ending::Stop;
    s.sound = true;
    // The day picks the kind, so the tests can predict it: 1 and 31 land on the same tattva, Wayu,
    // while 28, 29 and 30 give Prithivi, Apas and Akaša.
    s.tattva = static_cast<Tattva>(day % TattvaKinds);
    s.planet = static_cast<Planet>(day % PlanetKinds);
    // A plain formula instead of a computed planetary hour: 7:00 gives 8 by day, and 22:00 gives 1
    // + 10 = 11 by night.
    s.hourNumber = 1 + hour % 12;
    s.night = hour > 18;
    return s;
}

}  // namespace

// Qt Test runs all the slots on one object, with init() and cleanup() around each, so every test
// starts with an empty log in its own folder. Questions and file choices go through the window's
// `confirm` and `chooseFile` functions, which the tests replace so that no dialog waits for a
// user.
class TestPracticeWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The world has to exist before the clock can be set on its services.
        world_.emplace();
        scratch_.emplace();
        // Wednesday 1.4.2026, 21:00.
        world_->services->clock = [] { return EncodeDate(2026, 4, 1) + EncodeTime(21, 0, 0, 0); };
    }
    void cleanup()
    {
        // The reverse of init(): the folder goes while the world still stands.
        scratch_.reset();
        world_.reset();
    }

    // 28.3. to 1.4. every day (the clock changed on 29.3.), 20.3. alone.
    void totalsStreaksAndCalendar()
    {
        app::PracticeCompanion companion({});
        // Seven sessions on six days; 1.4. has two of them, which must count as two in the totals
        // but as one day in the streak.
        companion.Log().Import({At(3, 20, 7, 5), At(3, 28, 7, 10), At(3, 29, 7, 20, 120), At(3, 30, 7, 30, 120),
                                At(3, 31, 7, 45, 120), At(4, 1, 6, 12, 120), At(4, 1, 20, 3, 120)});
        companion.ShowWindow();
        const app::PracticeWindow& w = companion.Window();
        QVERIFY(w.isVisible());
        // The week starts on Monday 30.3. and so reaches back into March: 30 + 45 + 12 + 3 = 90
        // min. The month holds just the two sessions of 1.4., 12 + 3 = 15 min.
        QCOMPARE(w.TotalsText(), QStringLiteral("Dnes: 15 min, 2 cvičení\nTento týden: 90 min, 4 cvičení\n"
                                                "Tento měsíc: 15 min, 2 cvičení\nCelkem: 125 min, 7 cvičení"));
        // The days 28.3. to 1.4. make five in a row, across both the end of the month and the
        // change of the clock; 20.3. stands apart and adds nothing.
        QCOMPARE(w.StreakText(), QStringLiteral("Řada: 5 dní\nNejdelší řada: 5 dní"));
        const app::PracticePicture& picture = w.Picture();
        const std::int64_t today = practice::DayOfStamp(CurrentStamp());
        // Weekdays count from Monday as 0, so each week of the calendar begins on a Monday.
        QCOMPARE(practice::WeekdayOfDay(picture.FirstDay()), 0);
        // 52 whole weeks come before the current one, and Wednesday is two days after its Monday:
        // 366 days back in all.
        QCOMPARE(today - picture.FirstDay(), std::int64_t{52 * 7 + 2});
        // The shade depends on the day's sum, not on single sessions: 12 + 3 = 15 min gives 2, as
        // do the 10 min of 28.3., while 5 min give 1.
        QCOMPARE(picture.ShadeOf(today), 2);      // 15 min
        QCOMPARE(picture.ShadeOf(today - 1), 4);  // 45 min
        QCOMPARE(picture.ShadeOf(today - 2), 3);  // 30 min
        QCOMPARE(picture.ShadeOf(today - 4), 2);  // 10 min
        QCOMPARE(picture.ShadeOf(today - 5), 0);
        QCOMPARE(picture.ShadeOf(today - 12), 1);                                                   // 5 min
        // The sum is kept in seconds: 60 min make 3600. It joins days that are apart, as long as
        // their tattva is the same.
        QCOMPARE(w.Summary().secondsByTattva[static_cast<int>(Tattva::Wayu)], (12 + 3 + 45) * 60);  // days 1 and 31
    }

    void listNewestFirstAndSorted()
    {
        app::PracticeCompanion companion({});
        // Imported out of order, so the order of the rows must come from the window or the log and
        // not from the input.
        companion.Log().Import({At(3, 28, 7, 10), At(3, 30, 7, 30, 120), At(3, 29, 22, 20, 120)});
        companion.ShowWindow();
        app::PracticeWindow& w = companion.Window();
        QCOMPARE(w.RowCount(), 3);
        // RowText joins the cells with " | ", and the text shows the column numbers used by SortBy
        // below: 0 is the start, 1 the length, 7 the tattva.
        QCOMPARE(w.RowText(0),
                 QStringLiteral("30.3.2026 7:00 | 30 min |  | 60 | 8x8x8 | Stop | ano | Akaša | Merkur, 8. denní"));
        QCOMPARE(w.RowText(1),
                 QStringLiteral("29.3.2026 22:00 | 20 min |  | 40 | 8x8x8 | Stop | ano | Apas | Venuše, 11. noční"));
        w.SortBy(1, Qt::AscendingOrder);
        QVERIFY(w.RowText(0).startsWith(QStringLiteral("28.3.2026 7:00 | 10 min")));
        QVERIFY(w.RowText(2).startsWith(QStringLiteral("30.3.2026 7:00 | 30 min")));
        // By its number Prithivi comes one before Apas, since they stem from the days 28 and 29;
        // by name it comes last. The last row thus tells the two orders apart.
        w.SortBy(7, Qt::AscendingOrder);  // tattva by name
        QVERIFY(w.RowText(0).contains(QStringLiteral("| Akaša |")));
        QVERIFY(w.RowText(2).contains(QStringLiteral("| Prithivi |")));
    }

    // Delete asks first; "No" keeps the session, "Yes" takes it from the file.
    void deleteAsksFirst()
    {
        // Ends the test as skipped, with the reason shown, when the helper reports that the
        // practice module is not there.
        if (const QString reason = NoPracticeModuleReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        app::PracticeCompanion companion({});
        companion.Log().Import({At(3, 28, 7, 10), At(3, 30, 7, 30, 120)});
        companion.ShowWindow();
        app::PracticeWindow& w = companion.Window();
        QStringList asked;
        bool answer = false;
        // `asked` and `answer` are captured by reference, so changing `answer` later changes the
        // reply without setting the function again.
        w.confirm = [&](QWidget*, const QString& question) {
            asked << question;
            return answer;
        };
        w.DeleteRow(0);
        // Row 0 is the newest session, and the question must name its start and length. The list
        // has one entry, so the question came exactly once.
        QCOMPARE(asked, QStringList{QStringLiteral("Smazat cvičení z 30.3.2026 7:00 (30 min) ze záznamu praxe?")});
        QCOMPARE(w.RowCount(), 2);
        answer = true;
        w.DeleteRow(0);
        QCOMPARE(w.RowCount(), 1);
        // A second log does not share the companion's memory; it sees the deletion only if it was
        // stored.
        practice::PracticeLog fresh;
        QCOMPARE(fresh.Sessions().size(), std::size_t{1});
        QCOMPARE(practice::StartText(fresh.Sessions().front()), std::string("2026-03-28T07:00:00+01:00"));
    }

    // The CSV written, one session deleted, the CSV read back: the one is
    // added, the others skipped, and the CSV written again is the same bytes.
    void exportAndImportRoundTrip()
    {
        app::PracticeCompanion companion({});
        companion.Log().Import({At(3, 28, 7, 10), At(3, 29, 22, 20, 120), At(3, 30, 7, 30, 120)});
        companion.ShowWindow();
        app::PracticeWindow& w = companion.Window();
        QString chosen;
        QStringList asked;
        // Records each request as "save" or "open" with its title and returns whatever `chosen`
        // holds at that moment, so the path must be set before the call that uses it.
        w.chooseFile = [&](QWidget*, bool save, const QString& title, const QString&) {
            asked << (save ? QStringLiteral("save ") : QStringLiteral("open ")) + title;
            return chosen;
        };
        chosen = scratch_->file(QStringLiteral("praxe.csv"));
        w.ExportCsv();
        QCOMPARE(w.StatusText(), QStringLiteral("Uloženo: praxe.csv"));
        QFile csv(chosen);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray first = csv.readAll();
        csv.close();
        QCOMPARE(first.toStdString(), practice::SessionsCsv(companion.Log().Sessions()));
        // Sessions are removed by their start in UTC; 22:00 at +02:00 is 20:00. Building the same
        // session again gives the same key.
        QVERIFY(companion.Log().Remove(At(3, 29, 22, 20, 120).UtcStart()));
        // `chosen` still names the file just exported, so this reads back all three sessions.
        w.ImportCsv();
        QCOMPARE(w.StatusText(), QStringLiteral("Přidáno cvičení: 1, již v záznamu: 2"));
        QCOMPARE(w.RowCount(), 3);
        chosen = scratch_->file(QStringLiteral("znovu.csv"));
        w.ExportCsv();
        QFile again(chosen);
        QVERIFY(again.open(QIODevice::ReadOnly));
        // Equal bytes mean that the session read back kept every exported field and its place in
        // the order.
        QCOMPARE(again.readAll(), first);
        chosen = scratch_->file(QStringLiteral("praxe.json"));
        w.ExportJson();
        QCOMPARE(w.StatusText(), QStringLiteral("Uloženo: praxe.json"));
        // A file that cannot be opened gives an empty array, so the count of 3 fails instead of
        // the read passing unnoticed.
        QCOMPARE(QJsonDocument::fromJson([&] {
                     QFile f(chosen);
                     return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                 }())
                     .array()
                     .size(),
                 3);
        QCOMPARE(asked, QStringList(
                            {QStringLiteral("save Export praxe do CSV"), QStringLiteral("open Import praxe z CSV"),
                             QStringLiteral("save Export praxe do CSV"), QStringLiteral("save Export praxe do JSON")}));
    }

    // A CSV with a line that is no session adds nothing and says which line.
    void importOfABadCsvAddsNothing()
    {
        app::PracticeCompanion companion({});
        companion.ShowWindow();
        app::PracticeWindow& w = companion.Window();
        const QString path = scratch_->file(QStringLiteral("cizi.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(practice::SessionsCsv({At(3, 28, 7, 10)})) + "28.3.2026,10 min\n");
        f.close();
        w.chooseFile = [&](QWidget*, bool, const QString&, const QString&) { return path; };
        w.ImportCsv();
        QCOMPARE(w.StatusText(), QStringLiteral("cizi.csv: Řádek 3 není záznam cvičení. Nic nebylo přidáno."));
        QCOMPARE(w.RowCount(), 0);
        // Cancelled: nothing happens.
        w.chooseFile = [](QWidget*, bool, const QString&, const QString&) { return QString(); };
        w.ImportCsv();
        // The earlier message still stands, so a cancelled choice does not touch the status.
        QCOMPARE(w.StatusText(), QStringLiteral("cizi.csv: Řádek 3 není záznam cvičení. Nic nebylo přidáno."));
    }

    // The calendar's empty cells follow the palette: light on light, dark on dark.
    void calendarFollowsTheDarkPalette()
    {
        app::PracticePicture picture;
        // The size is fixed because the pixels sampled below are given in widget coordinates.
        picture.resize(760, 330);
        picture.Show(practice::Summarize({}, 20000), 20000);
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::Base, QColor(20, 20, 20));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        for (const bool isDark : {false, true}) {
            picture.setPalette(isDark ? dark : QApplication::style()->standardPalette());
            const QImage image = picture.grab().toImage();
            // The last cell, today's, in the calendar's last column.
            int darkest = 255;
            // Keeps the lowest grey value of the sampled area, from 0 for black to 255 for white.
            // In the light palette no pixel there may be as dark as 150; in the dark one some
            // pixel must be below 60.
            for (int x = 650; x < 745; ++x)
                for (int y = 30; y < 100; ++y)
                    darkest = std::min(darkest, qGray(image.pixel(x, y)));
            QVERIFY2(isDark ? darkest < 60 : darkest > 150, qPrintable(QString::number(darkest)));
        }
    }

    // The Dech page's button opens and hides the window; the tray's "Praxe" opens it.
    void opensFromThePageAndTheTray()
    {
        TForm2 form;
        form.PracticeButton.Click();
        QVERIFY(form.Practice().Window().isVisible());
        form.PracticeButton.Click();
        QVERIFY(!form.Practice().Window().isVisible());
        // Unlike the button, which hides an open window, the tray's entry is used here only to
        // open it.
        form.Now().openPractice();
        QVERIFY(form.Practice().Window().isVisible());
        QTest::keyClick(&form.Practice().Window(), Qt::Key_Escape);
        QVERIFY(!form.Practice().Window().isVisible());
        form.Now().openPractice();
        // The log in this test's new folder has no sessions.
        QCOMPARE(form.Practice().Window().RowCount(), 0);
    }

private:
    // Optional, so that init() and cleanup() decide when each is built and destroyed instead of
    // the life of the test object.
    std::optional<TestWorld> world_;
    std::optional<ScratchDir> scratch_;
};

// Provides main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPracticeWindow)
#include "test_practice_window.moc"
