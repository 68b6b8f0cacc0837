// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The idle tick timed by need: ticking only when MsUntilNextChange says that
// something can change shows, at every moment, what a steady stream of 10 ms
// ticks shows. Both runs use the controlled clock; times are whole
// milliseconds after 10:00:00.
#include <QtTest>

#include <functional>
#include <map>
#include <vector>

#include "BreathingPage.h"

using namespace breathing;

namespace {

// A user action at a moment of the run.
struct Action {
    int ms;
    std::function<void(Page&)> act;
};

struct Scenario {
    int preset = 5;  // Button5 ... Button9
    std::vector<Action> actions;
    int endMs = 0;
};

void Choose(Page& p, int preset)
{
    platform::Button* buttons[] = {&p.form->Button5, &p.form->Button6, &p.form->Button7, &p.form->Button8,
                                   &p.form->Button9};
    buttons[preset - 5]->Click();
}

// Both runs tick right before each action, as the platform does (the last
// tick before a user action is a moment ago), and right after it.
void Act(Page& p, const Scenario& s, std::size_t& next, int ms)
{
    if (next >= s.actions.size() || s.actions[next].ms != ms)
        return;
    p.tickAt(ms / 1000.0);
    while (next < s.actions.size() && s.actions[next].ms == ms)
        s.actions[next++].act(p);
}

// Runs the scenario from its first action, ticking every 10 ms; returns what
// the page shows after each tick.
std::map<int, Displays> SteadyRun(const Scenario& s)
{
    const int first = s.actions.front().ms;
    Page p(first / 1000.0);
    Choose(p, s.preset);
    std::map<int, Displays> shown;
    std::size_t next = 0;
    for (int ms = first; ms <= s.endMs; ms += 10) {
        Act(p, s, next, ms);
        p.tickAt(ms / 1000.0);
        shown[ms] = p.displays();
    }
    return shown;
}

// Runs the scenario as the platform paces it: a tick right after each action,
// otherwise after the wait that MsUntilNextChange gives.
std::map<int, Displays> PacedRun(const Scenario& s)
{
    const int first = s.actions.front().ms;
    Page p(first / 1000.0);
    Choose(p, s.preset);
    std::map<int, Displays> shown;
    std::size_t next = 0;
    int ms = first;
    while (ms <= s.endMs) {
        Act(p, s, next, ms);
        p.tickAt(ms / 1000.0);
        shown[ms] = p.displays();
        const int wait = MsUntilNextChange();
        if (wait < 1 || wait > 1000)
            return {};  // the test below fails on the empty map
        ms += wait;
        if (next < s.actions.size() && s.actions[next].ms < ms)
            ms = s.actions[next].ms;  // the action wakes the tick
    }
    return shown;
}

}  // namespace

class TestIdlePacing : public QObject {
    Q_OBJECT

private slots:
    void pacedTicksShowWhatSteadyTicksShow_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("phase changes, 8x8x8 started off the second") << 0;
        QTest::newRow("clock and total minute change, 10x10x10") << 1;
        QTest::newRow("pause, resume, stop, stopped clock") << 2;
        QTest::newRow("own rhythm 3x0x70 (a long phase)") << 3;
        QTest::newRow("session of one minute ending with the bell") << 4;
    }

    void pacedTicksShowWhatSteadyTicksShow()
    {
        QFETCH(int, index);
        const auto start = [](Page& p) { p.start(); };
        const std::vector<Scenario> scenarios = {
            {5, {{350, start}}, 26'000},
            {6, {{470, start}}, 66'000},
            {7,
             {{300, start},
              {3'330, [](Page& p) { p.pause(); }},
              {9'710, [](Page& p) { p.pause(); }},
              {14'000, [](Page& p) { p.pause(); }},
              {15'020, [](Page& p) { p.stop(); }}},
             18'000},
            {5, {{120, [](Page& p) { p.ownRhythm(3, 0, 70); }}, {130, start}}, 80'000},
            {5, {{250, [](Page& p) { p.form->LengthSpinBox.SetValue(1); }}, {260, start}}, 75'000},
        };
        const Scenario& s = scenarios[static_cast<std::size_t>(index)];

        const std::map<int, Displays> steady = SteadyRun(s);
        const std::map<int, Displays> paced = PacedRun(s);
        QVERIFY(!paced.empty());
        QCOMPARE(paced.begin()->first, steady.begin()->first);

        // At every 10 ms the paced page shows what it showed at its last tick;
        // that must be what the steady page shows then.
        int changes = 0;
        const Displays* before = nullptr;
        for (const auto& [ms, shown] : steady) {
            auto last = paced.upper_bound(ms);
            --last;
            if (last->second != shown)
                QFAIL(qPrintable(QStringLiteral("at %1 ms: steady %2, paced (ticked at %3 ms) %4")
                                     .arg(ms)
                                     .arg(shown.text())
                                     .arg(last->first)
                                     .arg(last->second.text())));
            if (before && *before != shown)
                ++changes;
            before = &shown;
        }
        QVERIFY(changes > 0);
        // The paced run ticks at most three times a second (clock, phase and
        // total seconds), plus after each phase change and each action,
        // instead of a hundred times.
        const int seconds = (s.endMs - s.actions.front().ms) / 1000 + 1;
        QVERIFY2(static_cast<int>(paced.size()) <= 4 * seconds + static_cast<int>(s.actions.size()),
                 qPrintable(QStringLiteral("%1 ticks in %2 s").arg(paced.size()).arg(seconds)));
    }

    // Stopped or paused, only the clock moves: one tick a second, at the
    // second boundary of the clock.
    void stoppedWaitsForTheNextClockSecond_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("stopped") << false;
        QTest::newRow("paused") << true;
    }

    void stoppedWaitsForTheNextClockSecond()
    {
        QFETCH(bool, paused);
        Page p(0.25);
        if (paused) {
            p.start();
            p.tickAt(0.6);
            p.pause();
        }
        p.tickAt(0.75);
        QCOMPARE(MsUntilNextChange(), 250);
        p.tickAt(1.0);
        QCOMPARE(MsUntilNextChange(), 1000);
        p.tickAt(1.9996);  // rounds to 2.000 s: the clock already shows the next second
        QCOMPARE(p.displays().clock, std::string("100002"));
        QCOMPARE(MsUntilNextChange(), 1000);
    }

    // Running, the next tick comes at the nearest of the clock's, the
    // phase's and the total time's next second.
    void runningWaitsForTheNearestSecond()
    {
        Page p(0.25);
        p.start();
        p.tickAt(0.25);
        QCOMPARE(MsUntilNextChange(), 750);  // the clock's 1 s
        p.tickAt(1.0);
        QCOMPARE(MsUntilNextChange(), 250);  // the phase's 1 s at 1.25
        p.tickAt(1.25);
        QCOMPARE(MsUntilNextChange(), 750);
    }
};

QTEST_MAIN(TestIdlePacing)
#include "test_idle_pacing.moc"
