// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice's reminders at a stepped clock over the sample almanac
// (Saturday 28.3.2026, Prague: Tejas until 14:59, then Prithivi; Jupiter's
// 9th day hour until 15:14, then Mars): each chosen change announced the
// chosen minutes ahead, day or night hours as chosen, the daily reminder at
// its minute unless the day has a session; the choices remembered, off by
// default; the day's goal in the Praxe window.
#include <QtTest>

#include <optional>

#include "NowFixture.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/now/NowSeams.h"
#include "app/practice/PracticeCompanion.h"
#include "app/practice/PracticeWindow.h"
#include "app/window/Unit2.h"
#include "state/Deklar.h"
#include "practice/PracticeLog.h"
#include "zones/TimeZones.h"

namespace {

// Stands in for the notice service and keeps what was announced instead of showing it. Each kept
// line begins with the minute of the stepped clock, so comparing one list checks text, order and
// time together.
class NoticeRecorder : public app::NoticeSeam {
public:
    bool Notify(const QString& title, const QString& text) override
    {
        shown << clock + QStringLiteral(" ") + title + QStringLiteral(" / ") + text;
        return true;
    }
    // Passes on to Notify, so a message with an action lands in the same list as a plain one. The
    // callback is only stored; a test runs it itself to act as the user's click.
    bool NotifyWithAction(const QString& title, const QString& text, const QString& action,
                          const std::function<void()>& onAction) override
    {
        actions << action;
        last = onAction;
        return Notify(title, text);
    }
    QStringList actions;
    std::function<void()> last;
    // Set by hand beside the sample clock, as the recorder doesn't read that clock. init() leaves
    // it as it was, so a test that compares the shown lines sets it before each step.
    QString clock;
    QStringList shown;
};

// A DateStamp counts in days, which is why the tests add a fraction of a second as 0.2 / 86400.
DateStamp At(int hour, int minute, int second = 0)
{
    return EncodeDate(2026, 3, 28) + EncodeTime(hour, minute, second, 0);
}

practice::ReminderChoices Chosen(unsigned tattvas, unsigned planets, practice::ReminderChoices::Hours hours, int ahead)
{
    practice::ReminderChoices c;
    c.tattvas = tattvas;
    c.planets = planets;
    c.hours = hours;
    c.ahead = ahead;
    return c;
}

// The enumerator's value is the bit's position in the mask, and several choices are joined with |.
// Tattvas and planets have separate masks, both plain unsigned, so the compiler won't notice if
// they are swapped in Chosen().
constexpr unsigned Bit(Tattva t) { return 1U << static_cast<unsigned>(t); }
constexpr unsigned Bit(Planet p) { return 1U << static_cast<unsigned>(p); }

}  // namespace

// Lets the choices travel as a column of test data through addColumn and QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(practice::ReminderChoices)

class TestPracticeReminders : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        sample_.emplace(At(14, 37));
        seams_.emplace(notices_);
        notices_.shown.clear();
        notices_.actions.clear();
    }
    void cleanup()
    {
        // The reverse of init(): the notice seam goes before the sample world it was set up in.
        seams_.reset();
        sample_.reset();
    }

    void changesAnnouncedAhead_data()
    {
        using H = practice::ReminderChoices::Hours;
        QTest::addColumn<practice::ReminderChoices>("choices");
        QTest::addColumn<QStringList>("expected");
        const QString prithivi = QStringLiteral("Tatva Prithivi od 14:59: čas na dechové cvičení.");
        const QString mars = QStringLiteral("Mars, 10. denní hodina od 15:14: čas na dechové cvičení.");
        // Five minutes before 14:59 is 14:54, and before 15:14 is 15:09. The title tells the
        // minutes left, the text the time of the change itself.
        QTest::newRow("Prithivi and Mars, 5 min")
            << Chosen(Bit(Tattva::Prithivi), Bit(Planet::Mars), H::Both, 5)
            << QStringList{QStringLiteral("14:54 Za 5 min tatva Prithivi / ") + prithivi,
                           QStringLiteral("15:09 Za 5 min planetární hodina Mars / ") + mars};
        // With nothing ahead the notice comes in the minute of the change, and its title says
        // "Nyní" instead of counting minutes.
        QTest::newRow("at the change") << Chosen(Bit(Tattva::Prithivi), 0, H::Both, 0)
                                       << QStringList{QStringLiteral("14:59 Nyní tatva Prithivi / ") + prithivi};
        // 15:14 less 30 minutes is 14:44, still after the first step at 14:37.
        QTest::newRow("30 min, day hours")
            << Chosen(0, Bit(Planet::Mars), H::Day, 30)
            << QStringList{QStringLiteral("14:44 Za 30 min planetární hodina Mars / ") + mars};
        // The Mars hour at 15:14 is a day hour, so the choice of night hours leaves it out.
        QTest::newRow("night hours only") << Chosen(0, Bit(Planet::Mars), H::Night, 5) << QStringList();
        // The last step, 15:20, looks ahead to 15:25, and neither tattva begins by then.
        QTest::newRow("Akasa and Wayu come later")
            << Chosen(Bit(Tattva::Akasa) | Bit(Tattva::Wayu), 0, H::Both, 5) << QStringList();
    }
    // Minute by minute from 14:37 to 15:20, each a little after the minute begins.
    void changesAnnouncedAhead()
    {
        QFETCH(practice::ReminderChoices, choices);
        QFETCH(QStringList, expected);
        app::PracticeCompanion companion({});
        companion.SetReminders(choices);
        // Minutes since midnight, 877 to 920. One companion lives through all the steps, so the
        // exact list also shows that a change is not announced again in the minutes after its
        // notice.
        for (int m = 14 * 60 + 37; m <= 15 * 60 + 20; ++m) {
            sample_->clock.now = At(m / 60, m % 60) + 0.2 / 86400;
            notices_.clock = QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
            companion.RemindNow();
        }
        QCOMPARE(notices_.shown, expected);
    }

    // The daily reminder at 14:40, not when the day has a session.
    void dailyReminderUnlessTheDayHasASession()
    {
        practice::ReminderChoices c;
        c.daily = true;
        c.dailyMinute = 14 * 60 + 40;
        for (const bool practised : {false, true}) {
            // Without this the 14:40 line of the first pass would still be there when the second
            // expects an empty list.
            notices_.shown.clear();
            app::PracticeCompanion companion({});
            companion.SetReminders(c);
            if (practised) {
                practice::Session s;
                s.localStart = practice::LocalSecondsOf(At(7, 0));
                // Prague is still an hour ahead of UTC on this day; summer time begins on the
                // 29th.
                s.offsetMinutes = 60;
                s.seconds = 600;
                QCOMPARE(companion.Log().Import({s}), 1);
            }
            // Two minutes on either side of 14:40, so a reminder that came early, late or twice
            // would show in the list.
            for (int m = 14 * 60 + 38; m <= 14 * 60 + 42; ++m) {
                sample_->clock.now = At(m / 60, m % 60, 1);
                notices_.clock = QStringLiteral("%1:%2").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
                companion.RemindNow();
            }
            QCOMPARE(notices_.shown,
                     practised ? QStringList()
                               : QStringList{
                                     QStringLiteral("14:40 Praxe / Čas na dechové cvičení: dnes ještě žádné nebylo.")});
        }
    }

    // Off by default; the choices come back in a new run; the timer is set
    // for a little after the next minute only while a reminder is on.
    void choicesRememberedAndOffByDefault()
    {
        QVERIFY(!app::PracticeCompanion::RemindersWanted());
        {
            // This companion is gone before the next one is made, so the choices checked below can
            // only come from what was stored.
            app::PracticeCompanion companion({});
            companion.StartReminders();
            QCOMPARE(companion.Reminders(), practice::ReminderChoices());
            QCOMPARE(companion.MsUntilNextReminder(), -1);
            practice::ReminderChoices c = Chosen(Bit(Tattva::Wayu), Bit(Planet::Venuse) | Bit(Planet::Saturn),
                                                 practice::ReminderChoices::Hours::Night, 12);
            c.daily = true;
            c.dailyMinute = 21 * 60 + 15;
            c.goalMinutes = 20;
            companion.SetReminders(c);
        }
        QVERIFY(app::PracticeCompanion::RemindersWanted());
        app::PracticeCompanion companion({});
        companion.StartReminders();
        QCOMPARE(companion.Reminders().tattvas, Bit(Tattva::Wayu));
        QCOMPARE(companion.Reminders().planets, Bit(Planet::Venuse) | Bit(Planet::Saturn));
        QCOMPARE(companion.Reminders().hours, practice::ReminderChoices::Hours::Night);
        QCOMPARE(companion.Reminders().ahead, 12);
        QCOMPARE(companion.Reminders().dailyMinute, 21 * 60 + 15);
        QCOMPARE(companion.Reminders().goalMinutes, 20);
        // Half a minute is left until 14:38, 30000 ms, and the timer adds 200 ms to land just
        // inside the new minute.
        sample_->clock.now = At(14, 37, 30);
        QCOMPARE(companion.MsUntilNextReminder(), 30200);
    }

    // Each reminder offers "Začít dech": it shows the Dech page and starts the chosen rhythm.
    void startBreathingFromTheNotice()
    {
        TForm2 form;
        form.Button7Click(nullptr);  // 15x15x15
        form.Practice().SetReminders(Chosen(Bit(Tattva::Prithivi), 0, practice::ReminderChoices::Hours::Both, 5));
        // Five minutes before Prithivi begins at 14:59.
        sample_->clock.now = At(14, 54) + 0.2 / 86400;
        form.Practice().RemindNow();
        QCOMPARE(notices_.actions, QStringList{QStringLiteral("Začít dech")});
        // The notice alone changes nothing: the page stays and no exercise runs until the action
        // is called.
        QCOMPARE(form.TabSet1.TabIndex(), 1);
        QVERIFY(!Running);
        notices_.last();
        QCOMPARE(form.TabSet1.TabIndex(), 0);
        QCOMPARE(QString::fromStdString(form.Notebook1.ActivePage()).toLower(), QStringLiteral("dech"));
        QVERIFY(Running);
        QCOMPARE(BreathLimit, 14);
        // The exercise starts at the stepped clock's moment, not at the computer's time.
        QCOMPARE(ExerciseStart, At(14, 54) + 0.2 / 86400);
    }

    // Without the desktop's notification service the tray's message carries
    // the action: a click on it runs it; a later message replaces it.
    void trayMessageCarriesTheAction()
    {
        class Tray : public app::TraySeam {
        public:
            bool Available() override { return true; }
            void Show(const QIcon&, const QString&) override {}
            void Hide() override {}
            void Message(const QString& title, const QString&) override { messages << title; }
            // Goes through the plain overload to record the title, and alone sets the click. Had
            // the notice come without its action, the click would stay empty and the check below
            // would fail.
            void Message(const QString& title, const QString& text, const std::function<void()>& onClick) override
            {
                Message(title, text);
                click = onClick;
            }
            QStringList messages;
            std::function<void()> click;
        } tray;
        int started = 0;
        // Both desktop calls answer false, as if no service took the message, which leaves the
        // tray as the way out.
        app::FallbackNotices notices(
            [](const QString&, const QString&) { return false; }, tray,
            [](const QString&, const QString&, const QString&, const std::function<void()>&) { return false; });
        QVERIFY(notices.NotifyWithAction(QStringLiteral("Za 5 min tatva Tejas"), QStringLiteral("…"),
                                         QStringLiteral("Začít dech"), [&] { ++started; }));
        QCOMPARE(tray.messages, QStringList{QStringLiteral("Za 5 min tatva Tejas")});
        QVERIFY(tray.click);
        tray.click();
        QCOMPARE(started, 1);
    }

    // The goal's line in the window, reached or not; "Připomínky…" saves what the dialog gives.
    void goalInTheWindow()
    {
        app::PracticeCompanion companion({});
        practice::ReminderChoices c;
        c.goalMinutes = 20;
        companion.SetReminders(c);
        practice::Session s;
        s.localStart = practice::LocalSecondsOf(At(7, 0));
        s.offsetMinutes = 60;
        // Twelve minutes, between the two goals of the test: short of 20, past 10.
        s.seconds = 12 * 60;
        companion.Log().Import({s});
        companion.ShowWindow();
        QCOMPARE(companion.Window().StreakText(),
                 QStringLiteral("Řada: 1 den\nNejdelší řada: 1 den\nCíl dne: 12 z 20 min"));
        // Takes the dialog's place: it changes the choices in place and returns true for accepted.
        companion.askReminders = [](QWidget*, practice::ReminderChoices& choices) {
            choices.goalMinutes = 10;
            return true;
        };
        companion.Window().onReminders();
        QCOMPARE(companion.Reminders().goalMinutes, 10);
        // The open window shows the new goal without being shown again.
        QCOMPARE(companion.Window().StreakText(),
                 QStringLiteral("Řada: 1 den\nNejdelší řada: 1 den\nCíl dne: 12 z 10 min, splněn"));
    }

private:
    std::optional<SampleInPrague> sample_;
    NoticeRecorder notices_;
    // Declared after the recorder it is given, so it is destroyed first.
    std::optional<app::ScopedNotices> seams_;
};

QTEST_MAIN(TestPracticeReminders)
#include "test_practice_reminders.moc"
