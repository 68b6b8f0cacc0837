// The breathing page beyond the five presets: sound cues, a rhythm of the
// user's own, a session length, the looks of the running rhythm and of the
// pause, and the remembered choices. Driven tick by tick with the controlled
// clock; cues are recorded with the second at which they play.
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QtTest>

#include "BreathingPage.h"
#include "platform/Settings.h"

using namespace breathing;

namespace {

QStringList Cues(std::initializer_list<const char*> cues)
{
    QStringList out;
    for (const char* c : cues)
        out << QString::fromLatin1(c);
    return out;
}

// The phase names shown, each with the second at which it first showed.
class PhaseLog {
public:
    void see(double t, const std::string& phase)
    {
        if (phase != last_) {
            last_ = phase;
            changes << QStringLiteral("%1@%2").arg(QString::fromStdString(phase)).arg(t);
        }
    }
    QStringList changes;

private:
    std::string last_;
};

}  // namespace

class TestBreathingCompanion : public QObject {
    Q_OBJECT

private slots:
    // Cues start at the tick where the phase changes, one per phase; Start
    // gives the first inhale's. With "Zvuk" off there are none.
    void cueOrderOverTwoCycles_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("sound on") << true
                                  << Cues({"inhale@0.00", "hold@8.00", "exhale@16.00", "inhale@24.00", "hold@32.00",
                                           "exhale@40.00", "inhale@48.00"});
        QTest::newRow("sound off") << false << QStringList();
    }

    void cueOrderOverTwoCycles()
    {
        QFETCH(bool, sound);
        QFETCH(QStringList, expected);
        Page p;
        QVERIFY(p.form->SoundCheckBox.Checked());  // ticked the first time
        p.form->SoundCheckBox.SetChecked(sound);
        p.start();
        p.run(0, 48.5, 0.01);
        QCOMPARE(p.cues.played, expected);
        QCOMPARE(ToUtf8(PhaseName), kInhale);
    }

    // A cue is played by the tick that changes the phase, not by every tick
    // that sees the phase: a pause and a resume play nothing.
    void pauseAndResumePlayNothing()
    {
        Page p;
        p.start();
        p.run(0, 5, 0.25);
        p.pause();
        p.run(5.25, 30, 0.25);
        p.pause();
        p.run(30, 33.25, 0.25);
        QCOMPARE(p.cues.played, Cues({"inhale@0.00", "hold@33.00"}));
    }

    // 4x0x6: the hold is skipped, with no display and no cue.
    void ownRhythmWithoutHold()
    {
        Page p;
        p.ownRhythm(4, 0, 6);
        QCOMPARE(p.form->OwnRhythmButton.Caption(), std::string("4x0x6"));
        p.start();
        PhaseLog log;
        p.run(0, 20.5, 0.25, [&](double t) {
            log.see(t, p.displays().phase);
            QVERIFY(PhaseName != ToCp1250(kHold));
        });
        QCOMPARE(log.changes,
                 QStringList({QStringLiteral("Nádech@0"), QStringLiteral("Výdech@4"), QStringLiteral("Nádech@10"),
                              QStringLiteral("Výdech@14"), QStringLiteral("Nádech@20")}));
        QCOMPARE(p.cues.played, Cues({"inhale@0.00", "exhale@4.00", "inhale@10.00", "exhale@14.00", "inhale@20.00"}));
    }

    // Inhale and exhale of different lengths: each phase counts to its own
    // length and its gauge reaches 100 in its last second.
    void ownRhythmPhaseDisplays()
    {
        Page p;
        p.ownRhythm(3, 2, 5);
        p.start();
        p.run(0, 2.75, 0.25);
        QCOMPARE(p.displays().stopwatch, std::string("03"));
        QCOMPARE(p.displays().gauge, 100);  // 2 * 100 / 2
        p.run(3, 4.75, 0.25);
        QCOMPARE(p.displays().phase, kHold);
        QCOMPARE(p.displays().stopwatch, std::string("02"));
        p.run(5, 9.75, 0.25, [&](double t) {
            QCOMPARE(p.displays().phase, kExhale);
            if (t >= 5.25) {
                const int second = static_cast<int>(t - 5);
                QCOMPARE(p.displays().stopwatch, "0" + std::to_string(second + 1));
                QCOMPARE(p.displays().gauge, second * 100 / 4);
            }
        });
        p.tickAt(10);
        QCOMPARE(p.displays().phase, kInhale);
        QCOMPARE(p.displays().stopwatch, std::string("06"));  // the switching tick
    }

    // Phases of a minute and more end at their length; the stopwatch counts
    // the whole seconds (no wrap at 60).
    void longPhasesEndAtTheirLength_data()
    {
        QTest::addColumn<int>("inhale");
        QTest::addColumn<int>("hold");
        QTest::addColumn<int>("exhale");
        QTest::newRow("75x8x60") << 75 << 8 << 60;
        QTest::newRow("99x99x99") << 99 << 99 << 99;
        QTest::newRow("59x61x1") << 59 << 61 << 1;
    }

    void longPhasesEndAtTheirLength()
    {
        QFETCH(int, inhale);
        QFETCH(int, hold);
        QFETCH(int, exhale);
        Page p;
        p.ownRhythm(inhale, hold, exhale);
        p.start();
        PhaseLog log;
        const double cycle = inhale + hold + exhale;
        p.run(0, cycle + 1, 0.25, [&](double t) {
            log.see(t, p.displays().phase);
            // Inside the inhale, just before its 61st second: no wrap.
            if (t == 60.5 && inhale > 61)
                QCOMPARE(p.displays().stopwatch, std::string("61"));
        });
        QCOMPARE(log.changes,
                 QStringList({QStringLiteral("Nádech@0"), QStringLiteral("Dechová zádrž@%1").arg(inhale),
                              QStringLiteral("Výdech@%1").arg(inhale + hold), QStringLiteral("Nádech@%1").arg(cycle)}));
    }

    void seventyFiveSecondInhale()
    {
        Page p;
        p.ownRhythm(75, 8, 8);
        p.start();
        p.run(0, 74.75, 0.25);
        QCOMPARE(p.displays().phase, kInhale);
        QCOMPARE(p.displays().stopwatch, std::string("75"));
        QCOMPARE(p.displays().gauge, 100);  // 74 * 100 / 74
        p.tickAt(75.0);
        QCOMPARE(p.displays().phase, kHold);
        QCOMPARE(p.displays().stopwatch, std::string("76"));
        QCOMPARE(p.cues.played, Cues({"inhale@0.00", "hold@75.00"}));
        p.tickAt(75.25);
        QCOMPARE(p.displays().stopwatch, std::string("01"));
        QCOMPARE(p.displays().gauge, 0);
    }

    // The session ends after the whole breath during which the total time
    // reaches its length, with the bell; the page is left as Stop leaves it.
    void sessionEndsAfterTheWholeBreath_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<double>("end");
        QTest::newRow("8x8x8, 1 min") << 5 << 1 << 72.0;
        QTest::newRow("8x8x8, 2 min (ends on a breath)") << 5 << 2 << 120.0;
        QTest::newRow("15x10x15, 1 min") << 7 << 1 << 80.0;
        QTest::newRow("26x8x26, 1 min") << 9 << 1 << 60.0;
    }

    void sessionEndsAfterTheWholeBreath()
    {
        QFETCH(int, preset);
        QFETCH(int, minutes);
        QFETCH(double, end);
        Page p;
        platform::Button* presets[] = {nullptr,          nullptr,          nullptr,          nullptr,
                                       nullptr,          &p.form->Button5, &p.form->Button6, &p.form->Button7,
                                       &p.form->Button8, &p.form->Button9};
        presets[preset]->Click();
        p.form->LengthSpinBox.SetValue(minutes);
        p.start();
        p.run(0, end - 0.25, 0.25, [&](double) { QVERIFY(Running); });
        QCOMPARE(p.displays().phase, kExhale);
        p.tickAt(end);
        QVERIFY(!Running);
        QVERIFY(!Paused);
        QVERIFY(PhaseName.empty());
        QCOMPARE(p.cues.played.last(), QStringLiteral("bell@%1").arg(end, 0, 'f', 2));
        QCOMPARE(p.cues.played.count(QStringLiteral("bell@%1").arg(end, 0, 'f', 2)), 1);
        QVERIFY(!p.cues.played.contains(QStringLiteral("inhale@%1").arg(end, 0, 'f', 2)));
        // As after Stop: zeros, no phase, the rhythm buttons enabled, no frame.
        Displays stopped{p.displays().clock, "000000", "00", "", 0};
        QCOMPARE(p.displays().text(), stopped.text());
        for (platform::Button* b : {&p.form->Button5, &p.form->Button9, &p.form->OwnRhythmButton}) {
            QVERIFY(b->Enabled());
            QVERIFY(!b->SelectedLook());
        }
        const int cuesAtEnd = static_cast<int>(p.cues.played.size());
        p.run(end + 0.25, end + 30, 0.25);
        QCOMPARE(p.cues.played.size(), cuesAtEnd);
        QCOMPARE(p.displays().total, std::string("000000"));
    }

    // The length counts exercise time: a pause does not bring the end nearer.
    void sessionLengthSkipsPauses()
    {
        Page p;
        p.form->LengthSpinBox.SetValue(1);
        p.start();
        p.run(0, 10, 0.25);
        p.pause();
        p.run(10.25, 40, 0.25);
        p.pause();
        p.run(40, 101.75, 0.25, [&](double) { QVERIFY(Running); });
        p.tickAt(102);  // 72 s of exercise
        QVERIFY(!Running);
        QCOMPARE(p.cues.played.last(), QStringLiteral("bell@102.00"));
    }

    // With the bell off too, a session still ends; "Zvuk" off silences all.
    void sessionEndsSilentlyWithoutSound()
    {
        Page p;
        p.form->SoundCheckBox.SetChecked(false);
        p.form->LengthSpinBox.SetValue(1);
        p.start();
        p.run(0, 72, 0.5);
        QVERIFY(!Running);
        QVERIFY(p.cues.played.isEmpty());
    }

    // The running rhythm's button is framed though disabled; Pauza looks held
    // down while paused; Stop clears both.
    void visibleStates()
    {
        Page p;
        TForm2& f = *p.form;
        platform::Button* rhythms[] = {&f.Button5, &f.Button6, &f.Button7, &f.Button8, &f.Button9, &f.OwnRhythmButton};
        auto framed = [&] {
            QString out;
            for (platform::Button* b : rhythms)
                out += b->SelectedLook() ? QLatin1Char('#') : QLatin1Char('.');
            return out;
        };
        QCOMPARE(framed(), QStringLiteral("......"));
        f.Button7.Click();
        QCOMPARE(framed(), QStringLiteral("......"));
        p.start();
        QCOMPARE(framed(), QStringLiteral("..#..."));
        for (platform::Button* b : rhythms)
            QVERIFY(!b->Enabled());
        QVERIFY(!f.OwnRhythmEditButton.Enabled());
        QVERIFY(!f.Button3.PressedLook());
        p.pause();
        QVERIFY(f.Button3.PressedLook());
        QCOMPARE(framed(), QStringLiteral("..#..."));
        p.pause();
        QVERIFY(!f.Button3.PressedLook());
        p.stop();
        QCOMPARE(framed(), QStringLiteral("......"));
        for (platform::Button* b : rhythms)
            QVERIFY(b->Enabled());

        f.OwnRhythmButton.Click();
        p.start();
        QCOMPARE(framed(), QStringLiteral(".....#"));
        p.stop();
        p.pause();  // paused while stopped
        QVERIFY(f.Button3.PressedLook());
        p.start();
        QVERIFY(!f.Button3.PressedLook());
    }

    // Right click, Shift+Enter and the "..." button open the dialog, only
    // while the rhythm buttons are enabled; Cancel changes nothing.
    void dialogOpensAsThePresetsAllow()
    {
        Page p;
        TForm2& f = *p.form;
        f.show();
        int asked = 0;
        bool confirm = false;
        bool offeredTheCurrent = true;
        const ScopedServices services;
        services->rhythmAsker = [&](int& inhale, int& hold, int& exhale) {
            ++asked;
            offeredTheCurrent = offeredTheCurrent && inhale == 4 && hold == 7 && exhale == 8;
            inhale = hold = exhale = 9;
            return confirm;
        };
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
        QApplication::sendEvent(f.OwnRhythmButton.Widget(), &rightClick);
        QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
        QApplication::sendEvent(f.OwnRhythmButton.Widget(), &shiftEnter);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(f.OwnRhythmButton.Widget(), &enter);
        f.OwnRhythmEditButton.Click();
        QCOMPARE(asked, 3);
        QVERIFY(offeredTheCurrent);
        QCOMPARE(f.OwnRhythmButton.Caption(), std::string("4x7x8"));
        QCOMPARE(BreathLimit, 7);

        p.start();
        QApplication::sendEvent(f.OwnRhythmButton.Widget(), &rightClick);
        QApplication::sendEvent(f.OwnRhythmButton.Widget(), &shiftEnter);
        f.OwnRhythmEditButton.Click();
        QCOMPARE(asked, 3);

        p.stop();
        confirm = true;
        f.OwnRhythmEditButton.Click();
        QCOMPARE(asked, 4);
        QCOMPARE(f.OwnRhythmButton.Caption(), std::string("9x9x9"));
        // What was just set is the rhythm that runs next.
        QCOMPARE(BreathLimit, 8);
        QCOMPARE(HoldLimit, 8);
        QCOMPARE(ExhaleLimit, 8);
    }

    // The choices come back in the next run from the settings file; values
    // out of range fall back to the defaults.
    void settingsRemembered()
    {
        QString file;
        {
            Page p;
            file = p.scratch.settingsFile();
            QVERIFY(p.form->SoundCheckBox.Checked());
            QCOMPARE(p.form->LengthSpinBox.Value(), 0);
            QCOMPARE(p.form->OwnRhythmButton.Caption(), std::string("4x7x8"));
            QVERIFY(!QFile::exists(file));  // reading the defaults writes nothing

            p.form->SoundCheckBox.SetChecked(false);
            p.form->LengthSpinBox.SetValue(15);
            p.ownRhythm(5, 0, 9);
            QVERIFY(QFile::exists(file));

            // A second window in the same scratch folder, as the next run.
            ResetDeklar();
            TForm2 next;
            QVERIFY(next.SoundCheckBox.Checked());
            next.LoadSettings();
            QVERIFY(!next.SoundCheckBox.Checked());
            QVERIFY(!CuesOn);
            QCOMPARE(next.LengthSpinBox.Value(), 15);
            QCOMPARE(SessionMinutes, 15);
            QCOMPARE(next.OwnRhythmButton.Caption(), std::string("5x0x9"));
            next.OwnRhythmClick(nullptr);
            QCOMPARE(BreathLimit, 4);
            QCOMPARE(HoldLimit, -1);
            QCOMPARE(ExhaleLimit, 8);

            const QString broken = p.scratch.file(QStringLiteral("broken.ini"));
            QVERIFY(QFile::copy(file, broken));
            {
                QSettings raw(broken, QSettings::IniFormat);
                raw.setValue(QStringLiteral("dech/delka"), 121);
                raw.setValue(QStringLiteral("dech/vlastni_nadech"), 0);
                raw.setValue(QStringLiteral("dech/vlastni_zadrz"), QStringLiteral("x"));
                raw.setValue(QStringLiteral("dech/zvuk"), QStringLiteral("maybe"));
            }
            CurrentServices().settingsFile = broken.toStdString();  // ScratchDir puts it back
            TForm2 third;
            third.LoadSettings();
            QCOMPARE(third.LengthSpinBox.Value(), 0);
            QCOMPARE(third.OwnRhythmButton.Caption(), std::string("4x7x9"));
            QVERIFY(third.SoundCheckBox.Checked());
        }
    }
};

QTEST_MAIN(TestBreathingCompanion)
#include "test_breathing_companion.moc"
