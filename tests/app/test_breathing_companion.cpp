// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The breathing page beyond the five presets: sound cues, a rhythm of the
// user's own, a session length, the looks of the running rhythm and of the
// pause, and the remembered choices. Driven tick by tick with the controlled
// clock; cues are recorded with the second at which they play.
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QtTest>

#include <cmath>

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
        const platform::ScopedRhythmAsker asker([&](Rhythm& r) {
            ++asked;
            offeredTheCurrent = offeredTheCurrent && r.inhale == 4 && r.hold == 7 && r.exhale == 8;
            r.inhale = r.hold = r.exhale = 9;
            return confirm;
        });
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
                raw.setValue(platform::settings::kBreathMinutes.Path(), 121);
                raw.setValue(platform::settings::kBreathOwnInhale.Path(), 0);
                raw.setValue(platform::settings::kBreathOwnHold.Path(), QStringLiteral("x"));
                raw.setValue(platform::settings::kBreathSound.Path(), QStringLiteral("maybe"));
            }
            const platform::ScopedSettingsFile brokenSettings(broken);
            TForm2 third;
            third.LoadSettings();
            QCOMPARE(third.LengthSpinBox.Value(), 0);
            QCOMPARE(third.OwnRhythmButton.Caption(), std::string("4x7x9"));
            QVERIFY(third.SoundCheckBox.Checked());
        }
    }
    // The page's choices as the version before kept them, under Czech keys,
    // come back the same: the sound, the volume, the length, the own rhythm
    // and that it was chosen.
    void settingsOfTheVersionBefore()
    {
        Page p;
        const QString file = p.scratch.file(QStringLiteral("before.ini"));
        WriteBytes(file,
                   "[dech]\ndelka=15\nhlasitost=40\nrytmus=5\nvlastni_nadech=5\nvlastni_vydech=9\n"
                   "vlastni_zadrz=0\nvlastni_zadrz_po_vydechu=3\nzvuk=false\n");
        const platform::ScopedSettingsFile before(file);
        ResetDeklar();
        TForm2 next;
        next.ResetBreathing();
        next.LoadSettings();
        QVERIFY(!next.SoundCheckBox.Checked());
        QVERIFY(!CuesOn);
        QCOMPARE(next.VolumeSpinBox.Value(), 40);
        QCOMPARE(next.LengthSpinBox.Value(), 15);
        QCOMPARE(next.OwnRhythmButton.Caption(), std::string("5x0x9x3"));
        QCOMPARE(ChosenRhythm, 5);
        QCOMPARE(BreathLimit, 4);
        QCOMPARE(HoldLimit, -1);
        QCOMPARE(ExhaleLimit, 8);
        QCOMPARE(RestLimit, 2);
        // Kept under the new names only.
        const QSettings raw(file, QSettings::IniFormat);
        QCOMPARE(raw.childGroups(), QStringList{QStringLiteral("breath")});
        QCOMPARE(raw.value(platform::settings::kBreathMinutes.Path()).toInt(), 15);
    }
    // A hold after the exhale makes a fourth phase, "Zádrž po výdechu", with
    // the hold's cue; a breath then ends after it. A 0 leaves it out: the
    // phases and cues of three numbers.
    void holdAfterTheExhale_data()
    {
        QTest::addColumn<QList<int>>("rhythm");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("phases");
        QTest::addColumn<QStringList>("cues");
        QTest::newRow("4x4x4x4") << QList<int>{4, 4, 4, 4} << QStringLiteral("4x4x4x4")
                                 << QStringList{"Nádech@0",  "Dechová zádrž@4", "Výdech@8", "Zádrž po výdechu@12",
                                                "Nádech@16", "Dechová zádrž@20"}
                                 << Cues({"inhale@0.00", "hold@4.00", "exhale@8.00", "hold@12.00", "inhale@16.00",
                                          "hold@20.00"});
        QTest::newRow("no hold, 2 s after") << QList<int>{3, 0, 5, 2} << QStringLiteral("3x0x5x2")
                                            << QStringList{"Nádech@0",  "Výdech@3",  "Zádrž po výdechu@8",
                                                           "Nádech@10", "Výdech@13", "Zádrž po výdechu@18",
                                                           "Nádech@20"}
                                            << Cues({"inhale@0.00", "exhale@3.00", "hold@8.00", "inhale@10.00",
                                                     "exhale@13.00", "hold@18.00", "inhale@20.00"});
        QTest::newRow("0 after: three phases") << QList<int>{4, 7, 8, 0} << QStringLiteral("4x7x8")
                                               << QStringList{"Nádech@0", "Dechová zádrž@4", "Výdech@11", "Nádech@19"}
                                               << Cues({"inhale@0.00", "hold@4.00", "exhale@11.00", "inhale@19.00"});
    }

    void holdAfterTheExhale()
    {
        QFETCH(QList<int>, rhythm);
        QFETCH(QString, caption);
        QFETCH(QStringList, phases);
        QFETCH(QStringList, cues);
        Page p;
        p.ownRhythm(rhythm[0], rhythm[1], rhythm[2], rhythm[3]);
        QCOMPARE(QString::fromStdString(p.form->OwnRhythmButton.Caption()), caption);
        p.start();
        PhaseLog log;
        p.run(0, 21.5, 0.25, [&](double t) { log.see(t, p.displays().phase); });
        QCOMPARE(log.changes, phases);
        QCOMPARE(p.cues.played, cues);
    }

    // The fourth phase counts to its own length: stopwatch and gauge (its
    // seconds over its limit, as every phase).
    void holdAfterTheExhaleDisplays()
    {
        Page p;
        p.ownRhythm(2, 0, 2, 3);
        p.start();
        p.run(0, 4.5, 0.25);
        QCOMPARE(p.phase(), std::string("Zádrž po výdechu"));
        QCOMPARE(p.stopwatch(), std::string("01"));
        p.tickAt(5.5);
        QCOMPARE(p.stopwatch(), std::string("02"));
        QCOMPARE(p.gauge(), 50);
        p.tickAt(6.5);
        QCOMPARE(p.stopwatch(), std::string("03"));
        QCOMPARE(p.gauge(), 100);
        p.tickAt(7);
        QCOMPARE(p.phase(), kInhale);
    }

    // A session ends after the whole breath, the hold after the exhale
    // included, with the bell and then the summary until the next Start.
    void sessionSummary_data()
    {
        QTest::addColumn<QList<int>>("own");  // empty: the 8x8x8 preset
        QTest::addColumn<int>("minutes");
        QTest::addColumn<double>("end");
        QTest::addColumn<QString>("summary");
        QTest::newRow("8x8x8, 1 min") << QList<int>{} << 1 << 72.0 << QStringLiteral("Hotovo: 1 min 12 s, 3 dechy");
        QTest::newRow("4x4x4x4, 1 min") << QList<int>{4, 4, 4, 4} << 1 << 64.0
                                        << QStringLiteral("Hotovo: 1 min 4 s, 4 dechy");
        QTest::newRow("5x0x5, 1 min") << QList<int>{5, 0, 5, 0} << 1 << 60.0
                                      << QStringLiteral("Hotovo: 1 min, 6 dechů");
        QTest::newRow("60x0x59x1, 1 min")
            << QList<int>{60, 0, 59, 1} << 1 << 120.0 << QStringLiteral("Hotovo: 2 min, 1 dech");
    }

    void sessionSummary()
    {
        QFETCH(QList<int>, own);
        QFETCH(int, minutes);
        QFETCH(double, end);
        QFETCH(QString, summary);
        Page p;
        if (!own.isEmpty())
            p.ownRhythm(own[0], own[1], own[2], own[3]);
        p.form->LengthSpinBox.SetValue(minutes);
        QCOMPARE(QString::fromStdString(ToUtf8(p.form->SummaryLabel.Caption())), QString());
        p.start();
        p.run(0, end - 0.25, 0.25, [&](double) {
            QVERIFY(Running);
            QVERIFY(p.form->SummaryLabel.Caption().empty());
        });
        p.tickAt(end);
        QVERIFY(!Running);
        QCOMPARE(p.cues.played.last(), QStringLiteral("bell@%1").arg(end, 0, 'f', 2));
        QCOMPARE(QString::fromStdString(ToUtf8(p.form->SummaryLabel.Caption())), summary);
        p.run(end + 0.25, end + 10, 0.25);
        QCOMPARE(QString::fromStdString(ToUtf8(p.form->SummaryLabel.Caption())), summary);
        // Stop of a session that has no end says nothing; Start clears it.
        p.start();
        QVERIFY(p.form->SummaryLabel.Caption().empty());
        p.stop();
        QVERIFY(p.form->SummaryLabel.Caption().empty());
    }

    // The stream opens at Start and closes at Stop and after the bell; the
    // volume goes to the cues and is remembered.
    void streamAndVolume()
    {
        Page p;
        QCOMPARE(p.cues.volume, 100);
        p.start();
        p.stop();
        p.form->LengthSpinBox.SetValue(1);
        p.start();
        p.run(0, 72, 0.5);
        QCOMPARE(p.cues.stream, QStringList({"open@0.00", "close", "open@0.00", "close"}));
        QCOMPARE(p.cues.played.last(), QStringLiteral("bell@72.00"));

        p.form->VolumeSpinBox.SetValue(35);
        p.form->VolumeSpinBoxChange(nullptr);
        QCOMPARE(p.cues.volume, 35);
        ResetDeklar();
        TForm2 next;
        next.LoadSettings();
        QCOMPARE(next.VolumeSpinBox.Value(), 35);
        QCOMPARE(CueVolume, 35);
        QCOMPARE(p.cues.volume, 35);
    }

    // The chosen rhythm looks pressed also before Start, framed while it
    // runs; the choice, the own rhythm included, comes back in the next run.
    void chosenRhythmShownAndRemembered()
    {
        Page p;
        TForm2& f = *p.form;
        platform::Button* buttons[] = {&f.Button5, &f.Button6, &f.Button7, &f.Button8, &f.Button9, &f.OwnRhythmButton};
        auto looks = [&](const TForm2& form) {
            const platform::Button* b[] = {&form.Button5, &form.Button6, &form.Button7,
                                           &form.Button8, &form.Button9, &form.OwnRhythmButton};
            QString out;
            for (const platform::Button* button : b)
                out += button->SelectedLook() ? QLatin1Char('F')
                                              : (button->PressedLook() ? QLatin1Char('P') : QLatin1Char('-'));
            return out;
        };
        QCOMPARE(looks(f), QStringLiteral("P-----"));
        buttons[2]->Click();
        QCOMPARE(looks(f), QStringLiteral("--P---"));
        p.start();
        QCOMPARE(looks(f), QStringLiteral("--F---"));
        p.stop();
        QCOMPARE(looks(f), QStringLiteral("--P---"));
        {
            ResetDeklar();
            TForm2 next;
            next.ResetBreathing();
            next.LoadSettings();
            QCOMPARE(ChosenRhythm, 2);
            QCOMPARE(BreathLimit, 14);
            QCOMPARE(HoldLimit, 9);
            QCOMPARE(looks(next), QStringLiteral("--P---"));
        }
        p.ownRhythm(4, 4, 4, 4);
        {
            ResetDeklar();
            TForm2 next;
            next.ResetBreathing();
            next.LoadSettings();
            QCOMPARE(ChosenRhythm, 5);
            QCOMPARE(next.OwnRhythmButton.Caption(), std::string("4x4x4x4"));
            QCOMPARE(BreathLimit, 3);
            QCOMPARE(HoldLimit, 3);
            QCOMPARE(ExhaleLimit, 3);
            QCOMPARE(RestLimit, 3);
            QCOMPARE(looks(next), QStringLiteral("-----P"));
        }
    }
    // The spin boxes' numbers and arrows on their faces meet WCAG AA (4.5:1),
    // and so do the new labels' yellow on the page's purple.
    void contrast()
    {
        Page p;
        auto luminance = [](const QColor& c) {
            auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        auto ratio = [&](const QColor& a, const QColor& b) {
            const double la = luminance(a), lb = luminance(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        for (platform::SpinBox* box : {&p.form->LengthSpinBox, &p.form->VolumeSpinBox}) {
            const QPalette pal = box->Widget()->palette();
            QVERIFY(ratio(pal.color(QPalette::Text), pal.color(QPalette::Base)) >= 4.5);
            QVERIFY(ratio(pal.color(QPalette::ButtonText), pal.color(QPalette::Button)) >= 4.5);
            QVERIFY(ratio(pal.color(QPalette::WindowText), pal.color(QPalette::Base)) >= 4.5);
        }
        for (platform::Label* label : {&p.form->VolumeLabel, &p.form->SummaryLabel}) {
            const QPalette pal = label->Widget()->palette();
            QVERIFY(ratio(pal.color(QPalette::WindowText), QColor(128, 0, 128)) >= 4.5);
        }
    }
};

QTEST_MAIN(TestBreathingCompanion)
#include "test_breathing_companion.moc"
