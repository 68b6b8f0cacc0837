// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The breathing exercise driven tick by tick with a controlled clock.
#include <QtTest>

#include <cmath>
#include <optional>

#include "BreathingPage.h"
#include "DigitCells.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/window/Unit2.h"
#include "state/Deklar.h"
#include "text/Clock.h"
#include "text/Cp1250.h"

using namespace digitcells;

namespace {

// The "Dech" page as start-up leaves it (rhythm 8x8x8, stopped), with a clock
// that the test sets to a number of seconds after 10:00:00.
using breathing::kExhale;
using breathing::kHold;
using breathing::kInhale;
using breathing::Page;

// Pads to two digits as the displays do: 7 gives "07" and 15 gives "15".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

class TestBreathing : public QObject {
    Q_OBJECT

private:
    std::optional<TestWorld> world_;  // made before the page's clock guard, ended after it
    std::unique_ptr<Page> page_;

private slots:
    // QtTest calls this before each test function and again for each data row, so no row starts
    // with an exercise left over from the one before.
    void init()
    {
        world_.emplace();
        page_ = std::make_unique<Page>();
    }
    void cleanup()
    {
        // The page goes first because it was built inside the world and its clock guard must end
        // before the world does.
        page_.reset();
        world_.reset();
    }

    void presetLimits_data()
    {
        // The limits are one less than the seconds in the name, since they hold the last full
        // second counted from zero: 15x10x15 gives 14 and 9.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("breath");
        QTest::addColumn<int>("hold");
        QTest::newRow("8x8x8") << 5 << 7 << 7;
        QTest::newRow("10x10x10") << 6 << 9 << 9;
        QTest::newRow("15x10x15") << 7 << 14 << 9;
        QTest::newRow("20x10x20") << 8 << 19 << 9;
        QTest::newRow("26x8x26") << 9 << 25 << 7;
    }

    void presetLimits()
    {
        QFETCH(int, button);
        QFETCH(int, breath);
        QFETCH(int, hold);
        Page& p = *page_;
        // Zeroed first, so the values compared below can only come from the preset.
        BreathLimit = HoldLimit = 0;
        p.preset(button);
        QCOMPARE(BreathLimit, breath);
        QCOMPARE(HoldLimit, hold);
        QVERIFY(!Running);
        QVERIFY(PhaseName.empty());
    }

    // Each rhythm cycles inhale, hold, exhale, inhale, changing at the end of
    // each phase's full seconds.
    void phaseChanges_data()
    {
        // The times count from the start and add up: 15x10x15 changes at 15, at 15 + 10 = 25 and
        // at 25 + 15 = 40.
        QTest::addColumn<int>("button");
        QTest::addColumn<double>("toHold");
        QTest::addColumn<double>("toExhale");
        QTest::addColumn<double>("toInhale");
        QTest::newRow("8x8x8") << 5 << 8.0 << 16.0 << 24.0;
        QTest::newRow("10x10x10") << 6 << 10.0 << 20.0 << 30.0;
        QTest::newRow("15x10x15") << 7 << 15.0 << 25.0 << 40.0;
        QTest::newRow("20x10x20") << 8 << 20.0 << 30.0 << 50.0;
        QTest::newRow("26x8x26") << 9 << 26.0 << 34.0 << 60.0;
    }

    void phaseChanges()
    {
        QFETCH(int, button);
        QFETCH(double, toHold);
        QFETCH(double, toExhale);
        QFETCH(double, toInhale);
        Page& p = *page_;
        p.preset(button);
        // The clock is set before the start, so that the exercise begins at exactly zero and the
        // expected times hold.
        p.at(0);
        p.start();
        QStringList changes;
        // Starting from inhale keeps the first phase out of the list, which then holds only real
        // changes.
        std::string last = kInhale;
        // Two seconds past the cycle is less than the shortest phase, so no fourth change can
        // appear. Quarters are exact in a double, so the times compare as text without rounding.
        p.run(0, toInhale + 2, 0.25, [&](double t) {
            if (p.phase() != last) {
                last = p.phase();
                changes << QStringLiteral("%1 %2").arg(t).arg(QString::fromStdString(last));
            }
        });
        const QStringList expected{QStringLiteral("%1 %2").arg(toHold).arg(QString::fromStdString(kHold)),
                                   QStringLiteral("%1 %2").arg(toExhale).arg(QString::fromStdString(kExhale)),
                                   QStringLiteral("%1 %2").arg(toInhale).arg(QString::fromStdString(kInhale))};
        QCOMPARE(changes, expected);
        // The global holds Windows-1250 text, so it is converted before it is compared with the
        // UTF-8 constant.
        QCOMPARE(ToUtf8(PhaseName), kInhale);
    }

    // Within each second of an 8-second phase the stopwatch counts 1..8, the
    // gauge steps 0..100 and the total time counts on.
    void gaugeAndStopwatchThroughAPhase()
    {
        Page& p = *page_;
        p.at(0);
        p.start();
        // Each step is second * 100 / 7 in whole numbers: 1 gives 14, 4 gives 57 and 7 gives 100.
        const int gauge[] = {0, 14, 28, 42, 57, 71, 85, 100};
        p.run(0, 7.75, 0.25, [&](double t) {
            const int second = static_cast<int>(t);
            // A failed comparison returns from the lambda only. The run goes on ticking, though
            // the test is still marked as failed.
            QCOMPARE(p.gauge(), gauge[second]);
            QCOMPARE(p.stopwatch(), Two(second + 1));
            QCOMPARE(p.total(), "0000" + Two(second));
            QCOMPARE(p.phase(), kInhale);
        });
        // The switching tick still shows the time of the phase just ended.
        p.tickAt(8.0);
        QCOMPARE(p.phase(), kHold);
        QCOMPARE(p.stopwatch(), std::string("09"));
        QCOMPARE(PhasePercent, 114);
        QCOMPARE(p.gauge(), 100);
        p.tickAt(8.25);
        QCOMPARE(p.stopwatch(), std::string("01"));
        QCOMPARE(p.gauge(), 0);
        QCOMPARE(p.total(), std::string("000008"));
    }

    void switchingTicksOfUnequalPhases()
    {
        Page& p = *page_;
        p.preset(7);
        p.at(0);
        p.start();
        // The last tick is the half second before the inhale ends: 14 full seconds, shown as 15.
        p.run(0, 14.5, 0.5);
        QCOMPARE(p.phase(), kInhale);
        QCOMPARE(p.stopwatch(), std::string("15"));
        QCOMPARE(p.gauge(), 100);  // 14 * 100 / 14

        p.tickAt(15.0);
        QCOMPARE(p.phase(), kHold);
        QCOMPARE(p.stopwatch(), std::string("16"));
        // The percentage already uses the limit of the hold just entered, while the seconds are
        // still those of the inhale.
        QCOMPARE(PhasePercent, 166);  // 15 * 100 / 9, before the gauge limits it
        QCOMPARE(p.gauge(), 100);
        p.tickAt(15.5);
        QCOMPARE(p.stopwatch(), std::string("01"));
        QCOMPARE(p.gauge(), 0);

        p.run(16.0, 24.5, 0.5);
        QCOMPARE(p.phase(), kHold);
        p.tickAt(25.0);
        QCOMPARE(p.phase(), kExhale);
        QCOMPARE(p.stopwatch(), std::string("11"));
        // Here the switch goes from the short limit to the long one, so the gauge falls short of
        // full on the switching tick.
        QCOMPARE(p.gauge(), 71);  // 10 * 100 / 14
        p.tickAt(25.5);
        QCOMPARE(p.stopwatch(), std::string("01"));
        QCOMPARE(p.gauge(), 0);
    }

    // Paused 3.5 s into a 10 s phase for a minute: the displays but the clock
    // stand still, and after the resume the phase ends 6.5 s later with the
    // total time going on from 3.5 s.
    void pauseAndResume()
    {
        Page& p = *page_;
        p.preset(6);
        p.at(0);
        p.start();
        p.run(0, 3.5, 0.5);
        p.pause();
        QVERIFY(Paused);
        p.run(4.0, 63.5, 0.5, [&](double) {
            QCOMPARE(p.phase(), kInhale);
            QCOMPARE(p.stopwatch(), std::string("04"));
            QCOMPARE(p.total(), std::string("000003"));
            // Three full seconds of a limit of 9: 3 * 100 / 9 = 33.
            QCOMPARE(p.gauge(), 33);
        });
        QCOMPARE(p.clock(), std::string("100103"));

        // The pause lasted from 3.5 to 63.5, so all later times shift by 60 s: the inhale ends at
        // 70 instead of 10, and the hold at 80.
        p.at(63.5);
        p.pause();
        QVERIFY(!Paused);
        QVERIFY(Running);
        p.run(63.5, 69.75, 0.25);
        QCOMPARE(p.phase(), kInhale);
        QCOMPARE(p.stopwatch(), std::string("10"));
        QCOMPARE(p.total(), std::string("000009"));
        p.tickAt(70.0);
        QCOMPARE(p.phase(), kHold);
        QCOMPARE(p.total(), std::string("000010"));
        p.run(70.5, 80.0, 0.5);
        QCOMPARE(p.phase(), kExhale);
        QCOMPARE(p.total(), std::string("000020"));
    }

    void pauseWhileStoppedThenStart()
    {
        Page& p = *page_;
        p.at(0);
        p.pause();
        QVERIFY(Paused);
        QVERIFY(!Running);
        // A pause without an exercise must not begin a phase.
        p.run(0, 2.0, 0.5, [&](double) { QVERIFY(p.phase().empty()); });
        QCOMPARE(p.gauge(), 0);

        // The start clears the pause and counts from 2.0, where the run left the clock. At 9.75
        // that makes 7.75 s, shown as 08, and the hold comes at 10.
        p.start();
        QVERIFY(!Paused);
        p.run(2.0, 9.75, 0.25);
        QCOMPARE(p.phase(), kInhale);
        QCOMPARE(p.stopwatch(), std::string("08"));
        QCOMPARE(p.total(), std::string("000007"));
        p.tickAt(10.0);
        QCOMPARE(p.phase(), kHold);
    }

    void stopWhilePaused()
    {
        Page& p = *page_;
        p.at(0);
        p.start();
        p.run(0, 5.0, 0.5);
        p.pause();
        p.run(5.5, 7.0, 0.5);
        // The values of the last tick before the pause, at 5.0, are still shown at 7.0.
        QCOMPARE(p.stopwatch(), std::string("06"));
        QCOMPARE(p.total(), std::string("000005"));

        p.stop();
        QVERIFY(!Running);
        QVERIFY(!Paused);
        QVERIFY(p.presetsEnabled(true));
        // The displays are read after one more tick following the stop.
        QVERIFY(!p.tickAt(7.5));
        QCOMPARE(p.stopwatch(), std::string("00"));
        QCOMPARE(p.total(), std::string("000000"));
        QCOMPARE(p.gauge(), 0);
        QVERIFY(p.phase().empty());
    }

    // A late tick past the end of the phase does not end it: the seconds field
    // has to read limit + 1 again, a minute later.
    void gapAcrossPhaseEnd()
    {
        Page& p = *page_;
        p.preset(6);
        p.at(0);
        p.start();
        p.run(0, 8.0, 0.5);
        // The jump from 8.0 to 12.0 skips the whole second from 10 to 11, the only one in this
        // minute that could end the inhale.
        p.tickAt(12.0);
        QCOMPARE(p.phase(), kInhale);
        QCOMPARE(p.stopwatch(), std::string("13"));
        QCOMPARE(PhasePercent, 133);
        QCOMPARE(p.gauge(), 100);

        p.run(12.5, 69.5, 0.5, [&](double t) {
            QCOMPARE(p.phase(), kInhale);
            // The stopwatch shows the seconds field plus one, so it reads 60 at 59.5 and wraps to
            // 01 at 60.5. The total does not wrap with it.
            if (t == 59.5)
                QCOMPARE(p.stopwatch(), std::string("60"));
            if (t == 60.5)
                QCOMPARE(p.stopwatch(), std::string("01"));
        });
        QCOMPARE(p.stopwatch(), std::string("10"));
        // At 70 s the seconds field reads 10 again, which is the limit 9 plus one, so the phase
        // ends one minute late.
        p.tickAt(70.0);
        QCOMPARE(p.phase(), kHold);
        QCOMPARE(p.stopwatch(), std::string("11"));
        QCOMPARE(p.total(), std::string("000110"));
        p.tickAt(70.5);
        QCOMPARE(p.stopwatch(), std::string("01"));
    }

    void presetsDisabledWhileAnExerciseRuns()
    {
        Page& p = *page_;
        // The argument is the state expected of the presets: true while stopped, false from start
        // to stop, paused or not.
        QVERIFY(p.presetsEnabled(true));
        p.pause();  // pause while stopped leaves them alone
        QVERIFY(p.presetsEnabled(true));
        p.start();
        QVERIFY(p.presetsEnabled(false));
        p.run(0, 2, 0.5);
        p.pause();
        QVERIFY(p.presetsEnabled(false));
        p.run(2.5, 4, 0.5);
        p.pause();
        QVERIFY(p.presetsEnabled(false));
        p.start();  // a restart
        QVERIFY(p.presetsEnabled(false));
        p.stop();
        QVERIFY(p.presetsEnabled(true));
        // A second stop has nothing to end and must leave the presets enabled.
        p.stop();
        QVERIFY(p.presetsEnabled(true));
    }

    void startWhileRunningRestarts()
    {
        Page& p = *page_;
        p.preset(6);
        p.at(0);
        p.start();
        p.run(0, 12.0, 0.5);
        QCOMPARE(p.phase(), kHold);
        // The restart is made from a paused hold, so it has to clear the pause, go back to inhale
        // and set the total to zero.
        p.pause();
        p.at(13.0);
        p.start();
        QVERIFY(!Paused);
        p.tickAt(13.5);
        QCOMPARE(p.phase(), kInhale);
        QCOMPARE(p.stopwatch(), std::string("01"));
        QCOMPARE(p.total(), std::string("000000"));
        // Counted from the restart at 13.0, the ten seconds of inhale end at 23.0.
        p.run(14.0, 23.0, 0.5);
        QCOMPARE(p.phase(), kHold);
    }

    // Stopped, the clock runs and the other displays rest at zero.
    void stoppedShowsOnlyTheClock()
    {
        Page& p = *page_;
        QVERIFY(!p.tickAt(0));
        QCOMPARE(p.clock(), std::string("100000"));
        p.run(0.5, 3.5, 0.5);
        QCOMPARE(p.clock(), std::string("100003"));
        QCOMPARE(p.stopwatch(), std::string("00"));
        QCOMPARE(p.total(), std::string("000000"));
        QCOMPARE(p.gauge(), 0);
        QVERIFY(p.phase().empty());
        // The text behind the display is unpadded; the second zero is added only in drawing.
        QCOMPARE(StopwatchText, std::string("0"));
    }

    void closingMakesTheTickInert()
    {
        Page& p = *page_;
        p.preset(6);
        p.at(0);
        p.start();
        // The run stops half a second before the inhale would end, so the tick at 10.0 would
        // switch to hold if it still did its work.
        p.run(0, 9.5, 0.5);
        const DateStamp lastTick = TickTime;
        Closing = true;
        QVERIFY(p.tickAt(10.0));
        QVERIFY(p.tickAt(75.0));
        // The tick's own time stamp stays as well, so the tick did nothing at all rather than only
        // leaving the displays alone.
        QCOMPARE(TickTime, lastTick);
        QCOMPARE(ToUtf8(PhaseName), kInhale);
        QCOMPARE(p.phase(), kInhale);
        QCOMPARE(p.clock(), std::string("100009"));
        QCOMPARE(p.stopwatch(), std::string("10"));
        // Still the values of 9.5 s: 9 * 100 / 9 = 100.
        QCOMPARE(p.gauge(), 100);
    }
};

QTEST_MAIN(TestBreathing)
#include "test_breathing.moc"
