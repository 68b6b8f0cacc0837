// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The idle pacer: after each call it waits as long as the handler says nothing
// can change, a user action brings a call before it and one at once after it,
// and a done flag stops the calls.

#include <QTest>

#include "platform/Application.h"
#include "platform/Controls.h"

using namespace platform;

class TestIdlePacer : public QObject {
    Q_OBJECT

private:
    int calls_ = 0;
    int wait_ = 0;
    bool done_ = false;

    void install(bool withWait)
    {
        calls_ = 0;
        done_ = false;
        auto handler = [this](bool& done) {
            ++calls_;
            done = done_;
        };
        if (withWait)
            SetIdleHandler(handler, [this] { return wait_; });
        else
            SetIdleHandler(handler);
    }

private slots:
    void cleanup() { SetIdleHandler({}); }

    void waitsAsLongAsTheHandlerSays_data()
    {
        QTest::addColumn<int>("wait");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("a second") << 1000 << 900 << 1000;
        QTest::newRow("a quarter") << 250 << 150 << 250;
        QTest::newRow("at once") << 0 << 0 << 0;
        QTest::newRow("nonsense: the steady pace") << -5 << 0 << 10;
        QTest::newRow("too long: a minute at most") << 10'000'000 << 59'000 << 60'000;
    }

    void waitsAsLongAsTheHandlerSays()
    {
        QFETCH(int, wait);
        QFETCH(int, low);
        QFETCH(int, high);
        wait_ = wait;
        install(true);
        RunIdleOnce();
        QCOMPARE(calls_, 1);
        const int due = IdleDueIn();
        QVERIFY2(due >= low && due <= high, qPrintable(QString::number(due)));
    }

    void withoutAWaitTheSteadyPace()
    {
        install(false);
        RunIdleOnce();
        QVERIFY(IdleDueIn() >= 0);
        QVERIFY(IdleDueIn() <= 10);
    }

    // A user action runs the handler first (a busy loop would have run it a
    // moment before) and asks for the next call at once.
    void aUserActionTicksBeforeAndWakesAfter()
    {
        wait_ = 5000;
        install(true);
        RunIdleOnce();
        QVERIFY(IdleDueIn() > 1000);
        int callsSeenByAction = -1;
        RunGuarded([&] { callsSeenByAction = calls_; });
        QCOMPARE(callsSeenByAction, 2);
        QCOMPARE(IdleDueIn(), 0);
    }

    void doneStopsTheCalls()
    {
        wait_ = 100;
        install(true);
        done_ = true;
        RunIdleOnce();
        QVERIFY(IdleDone());
        QCOMPARE(IdleDueIn(), -1);
        WakeIdle();
        RunGuarded([] {});
        QCOMPARE(calls_, 1);
        QCOMPARE(IdleDueIn(), -1);
    }

    // A pace of 0 leaves the calls to the test; each guard puts back the
    // pace that was in use before it.
    void pacingGuardsNestAndPutTheirPaceBack()
    {
        {
            const ScopedIdlePacing outer(IdlePacing{250});
            {
                const ScopedIdlePacing byHand(IdlePacing{0});
                install(false);
                QCOMPARE(IdleDueIn(), -1);
                RunIdleOnce();
                QCOMPARE(calls_, 1);
                QCOMPARE(IdleDueIn(), -1);
            }
            install(false);
            RunIdleOnce();
            QVERIFY2(IdleDueIn() > 150 && IdleDueIn() <= 250, qPrintable(QString::number(IdleDueIn())));
        }
        install(false);
        RunIdleOnce();
        QVERIFY(IdleDueIn() >= 0);
        QVERIFY(IdleDueIn() <= 10);
    }

    void noHandlerNoCalls()
    {
        SetIdleHandler({});
        QCOMPARE(IdleDueIn(), -1);
        WakeIdle();
        QCOMPARE(IdleDueIn(), -1);
    }
};

QTEST_MAIN(TestIdlePacer)
#include "test_idle_pacer.moc"
