// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The breathing page records every exercise of 30 s or more in the practice
// log when it ends: by Stop, by the session length, by closing the window;
// pauses are not counted; the tattva and the planetary hour at the start are
// the ones Nyní shows for that moment. A database that cannot be written
// shows its line on the page and keeps the session until it can.
#include <QCloseEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <optional>

#include "BreathingPage.h"
#include "TestWorld.h"
#include "app/practice/PracticeCompanion.h"
#include "practice/Exchange.h"
#include "practice/PracticeLog.h"
#include "zones/TimeZones.h"

using namespace breathing;

namespace {

// The log's sessions as its CSV rows, without the header, read from the file anew.
QStringList Recorded()
{
    practice::PracticeLog log;
    QStringList rows = QString::fromStdString(practice::SessionsCsv(log.Sessions())).split(QStringLiteral("\r\n"));
    rows.removeFirst();
    rows.removeAll(QString());
    return rows;
}

// Seconds after the page's base (10:00 on 14.12.2024) of a moment.
double SecondsAfterBase(DateStamp at) { return (at - (EncodeDate(2024, 12, 14) + EncodeTime(10, 0, 0, 0))) * 86400.0; }

}  // namespace

class TestPracticeRecording : public QObject {
    Q_OBJECT

private slots:
    void init() { zone_.emplace("Europe/Prague"); }
    void cleanup() { zone_.reset(); }

    // 8x8x8 (a breath every 24 s) from 10:00:00; Stop at `stopAt`.
    void recordedByStopWhenLongEnough_data()
    {
        QTest::addColumn<double>("stopAt");
        QTest::addColumn<QStringList>("expected");
        const QString row = QStringLiteral("2024-12-14T10:00:00+01:00,%1,0,%2,8,8,8,0,stop,1,,,,");
        QTest::newRow("29.75 s") << 29.75 << QStringList();
        QTest::newRow("30 s") << 30.0 << QStringList{row.arg(30).arg(1)};
        QTest::newRow("73.5 s") << 73.5 << QStringList{row.arg(73).arg(3)};
    }
    void recordedByStopWhenLongEnough()
    {
        QFETCH(double, stopAt);
        QFETCH(QStringList, expected);
        Page p;
        p.start();
        p.run(0, stopAt, 0.25);
        p.stop();
        QCOMPARE(p.form->PracticeLabel.Caption(), std::string());
        QCOMPARE(Recorded(), expected);
    }

    // A session of one minute ends with the breath that reaches it (72 s),
    // by itself; the summary on the page is what it was before.
    void recordedAtTheSessionsEnd()
    {
        Page p;
        p.form->LengthSpinBox.SetValue(1);
        p.form->SoundCheckBox.SetChecked(false);
        p.start();
        p.run(0, 80, 0.25);
        QVERIFY(!Running);
        QCOMPARE(ToUtf8(p.form->SummaryLabel.Caption()), std::string("Hotovo: 1 min 12 s, 3 dechy"));
        p.stop();  // a Stop after the end records nothing more
        QCOMPARE(Recorded(), QStringList{QStringLiteral("2024-12-14T10:00:00+01:00,72,0,3,8,8,8,0,delka,0,,,,")});
    }

    // Closing the window ends the exercise: recorded as closed, with the
    // user's own rhythm of four phases.
    void recordedWhenTheWindowCloses()
    {
        Page p;
        p.ownRhythm(4, 2, 6, 3);
        p.start();
        p.run(0, 46, 0.25);  // three breaths of 15 s
        p.form->close();
        QCOMPARE(Recorded(), QStringList{QStringLiteral("2024-12-14T10:00:00+01:00,46,0,3,4,2,6,3,zavreno,1,,,,")});
    }

    // Paused from 20 s to 50 s and again at the end: 40 s breathed, 30 + 5 s paused.
    void pausesAreNotCounted()
    {
        Page p;
        p.start();
        p.run(0, 20, 0.25);
        p.pause();
        p.run(20.25, 50, 0.25);
        p.pause();
        p.run(50.25, 60, 0.25);
        p.pause();
        p.run(60.25, 65, 0.25);
        p.stop();
        QCOMPARE(Recorded(), QStringList{QStringLiteral("2024-12-14T10:00:00+01:00,30,35,1,8,8,8,0,stop,1,,,,")});
    }

    // With the sample almanac, 28.3.2026 14:37: Tejas, Jupiter's 9th day
    // hour, as Nyní says; a Start while one runs ends that one first.
    void tattvaAndHourAtTheStart()
    {
        const double start = SecondsAfterBase(EncodeDate(2026, 3, 28) + EncodeTime(14, 37, 0, 0));
        Page p(start);
        p.scratch.copyData();
        p.start();
        p.run(start, start + 35, 0.25);
        p.start();  // from 14:37:35: Tejas ends at 14:59
        p.run(start + 35, start + 35 + 60 * 23, 1);
        p.stop();
        QCOMPARE(Recorded(),
                 QStringList({QStringLiteral("2026-03-28T14:37:00+01:00,35,0,1,8,8,8,0,stop,1,Tejas,Jupiter,9,0"),
                              QStringLiteral("2026-03-28T14:37:35+01:00,1380,0,57,8,8,8,0,stop,1,Tejas,Jupiter,9,0")}));
    }

    // Another program holds the database's write lock at the end: the page
    // says so in one line, the session waits and goes in when the lock is gone.
    void lockedDatabaseShowsTheLineAndWritesLater()
    {
        Page p;
        p.start();
        p.run(0, 31, 0.25);
        p.stop();  // makes the database
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
            db.setDatabaseName(p.scratch.practiceFile());
            QVERIFY(db.open());
            QSqlQuery lock(db);
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            p.start();
            p.run(31, 70, 0.25);
            p.stop();
            QCOMPARE(ToUtf8(p.form->PracticeLabel.Caption()),
                     std::string(
                         "Praxe: databázi praxe právě používá jiný program; cvičení je v paměti a zapíše se později."));
            QCOMPARE(p.form->Practice().Log().Waiting(), std::size_t{1});
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("lock"));
        p.start();
        p.run(70, 101, 0.25);
        p.stop();
        QCOMPARE(p.form->PracticeLabel.Caption(), std::string());
        QCOMPARE(Recorded().size(), 3);
    }

    // Without the practice module the session waits in memory; when the
    // window ends with it still waiting, the log's last try writes it, and
    // the window going away meanwhile hears nothing of it.
    void waitingSessionWrittenAtTheEnd()
    {
        Page p;
        {
            const practice::ScopedPracticeStorage noModule(
                {p.scratch.practiceFile().toStdString(), [](std::string& failure) {
                     failure = "no module here";
                     return std::unique_ptr<practice::PracticeFile>();
                 }});
            p.start();
            p.run(0, 31, 0.25);
            p.stop();
            QCOMPARE(ToUtf8(p.form->PracticeLabel.Caption()),
                     std::string("Praxe: databázi praxe nelze otevřít; cvičení je v paměti a zapíše se později."));
            QCOMPARE(p.form->Practice().Log().Waiting(), std::size_t{1});
        }
        p.form.reset();
        QCOMPARE(Recorded().size(), 1);
    }

private:
    std::optional<zones::ScopedSystemZone> zone_;
};

QTEST_MAIN(TestPracticeRecording)
#include "test_practice_recording.moc"
