// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The breathing page's companion on controls of its own, without the
// window: the own rhythm's caption and hint, the choices written to the
// settings file and read back without running a handler, the looks of the
// chosen rhythm and of the pause, the cues that follow "Zvuk", and the
// summary. Links the breathing library alone.
#include <QFile>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <optional>

#include "TestWorld.h"
#include "app/breathing/BreathingCompanion.h"
#include "platform/CueOutput.h"
#include "platform/RhythmDialog.h"
#include "state/Deklar.h"
#include "text/Clock.h"
#include "text/Cp1250.h"

Q_DECLARE_METATYPE(Rhythm)

namespace {

// The cue stream's openings, closings and volumes, in their order.
class CueLog : public platform::CueOutput {
public:
    CueLog() : installed_(*this) {}
    void Open(DateStamp) override { calls << QStringLiteral("open"); }
    void Play(platform::Cue cue, DateStamp) override { calls << QStringLiteral("play %1").arg(static_cast<int>(cue)); }
    void Close() override { calls << QStringLiteral("close"); }
    void SetVolume(int percent) override { calls << QStringLiteral("volume %1").arg(percent); }
    QStringList calls;

private:
    platform::ScopedCueOutput installed_;
};

// The page's controls on a bare widget, their events bound to the companion
// as the window binds them, each counted.
class Stand {
public:
    Stand()
        : companion({{&preset0, &preset1, &preset2, &preset3, &preset4, &own},
                     ownEdit,
                     pause,
                     sound,
                     length,
                     volume,
                     summary})
    {
        sound.OnClick = [this] {
            ++handlersRun;
            companion.SoundChanged();
        };
        length.OnChange = [this] {
            ++handlersRun;
            companion.LengthChanged();
        };
        volume.OnChange = [this] {
            ++handlersRun;
            companion.VolumeChanged();
        };
    }

    // The own rhythm set through its dialog, answered with `answer`.
    void answerOwnRhythm(const Rhythm& answer)
    {
        const platform::ScopedRhythmAsker asker([&](Rhythm& r) {
            r = answer;
            return true;
        });
        companion.EditOwnRhythm();
    }

    std::vector<platform::Button*> rhythms() { return {&preset0, &preset1, &preset2, &preset3, &preset4, &own}; }
    // "p" pressed, "f" framed (both: "pf"), "-" neither; one a rhythm button.
    QString looks()
    {
        QString out;
        for (const platform::Button* b : rhythms()) {
            QString one;
            if (b->PressedLook())
                one += QLatin1Char('p');
            if (b->SelectedLook())
                one += QLatin1Char('f');
            out += (one.isEmpty() ? QStringLiteral("-") : one) + QLatin1Char(' ');
        }
        return out + (pause.PressedLook() ? QStringLiteral("pause") : QStringLiteral("-"));
    }

    QWidget page;
    platform::Button preset0{&page}, preset1{&page}, preset2{&page}, preset3{&page}, preset4{&page};
    platform::Button own{&page}, ownEdit{&page}, pause{&page};
    platform::CheckBox sound{&page};
    platform::SpinBox length{&page}, volume{&page};
    platform::Label summary{&page};
    int handlersRun = 0;
    app::BreathingCompanion companion;
};

QString Utf8(const std::string& cp1250) { return QString::fromStdString(ToUtf8(cp1250)); }

// The settings file's lines, the keys of its group sorted: QSettings sorts
// them on Linux and keeps the order they were first written in on Windows,
// where its lines end in CR LF.
QStringList SettingsLines(const QString& file)
{
    QStringList lines = QString::fromUtf8(ReadBytes(file)).split(QStringLiteral("\r\n"));
    if (lines.size() == 1)
        lines = lines.front().split(QLatin1Char('\n'));
    if (lines.size() > 2)
        std::sort(lines.begin() + 1, lines.end() - 1);
    return lines;
}

}  // namespace

class TestBreathingChoices : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        world_.emplace();
        scratch_.emplace();
    }
    void cleanup()
    {
        scratch_.reset();
        world_.reset();
    }

    // What the controls hold before anything is read: no end, the cues on at
    // full volume, the own rhythm's default.
    void controlsAtStart()
    {
        Stand s;
        QCOMPARE(s.length.Value(), 0);
        QVERIFY(s.sound.Checked());
        QCOMPARE(s.volume.Value(), 100);
        QCOMPARE(s.own.Caption(), std::string("4x7x8"));
        QCOMPARE(s.handlersRun, 0);
        QVERIFY(!QFile::exists(scratch_->settingsFile()));
    }

    // The dialog's answer, brought into range, is the own rhythm's caption
    // and hint and is chosen at once.
    void ownRhythmCaptionAndHint_data()
    {
        QTest::addColumn<Rhythm>("answer");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("holdLimit");
        QTest::newRow("three numbers")
            << Rhythm{5, 6, 9, 0} << QStringLiteral("5x6x9")
            << QStringLiteral(
                   "Vlastní cvik - 5 s nádech, 6 s zádrž a 9 s výdech; nastavení pravým tlačítkem "
                   "myši nebo Shift+Enter")
            << 5;
        QTest::newRow("no hold") << Rhythm{5, 0, 9, 0} << QStringLiteral("5x0x9")
                                 << QStringLiteral(
                                        "Vlastní cvik - 5 s nádech, bez zádrže a 9 s výdech; nastavení "
                                        "pravým tlačítkem myši nebo Shift+Enter")
                                 << -1;
        QTest::newRow("hold after the exhale")
            << Rhythm{4, 4, 4, 4} << QStringLiteral("4x4x4x4")
            << QStringLiteral(
                   "Vlastní cvik - 4 s nádech, 4 s zádrž a 4 s výdech, 4 s zádrž po výdechu; nastavení "
                   "pravým tlačítkem myši nebo Shift+Enter")
            << 3;
        QTest::newRow("out of range") << Rhythm{0, 120, 100, -3} << QStringLiteral("1x99x99")
                                      << QStringLiteral(
                                             "Vlastní cvik - 1 s nádech, 99 s zádrž a 99 s výdech; "
                                             "nastavení pravým tlačítkem myši nebo Shift+Enter")
                                      << 98;
    }

    void ownRhythmCaptionAndHint()
    {
        QFETCH(Rhythm, answer);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(int, holdLimit);
        Stand s;
        s.answerOwnRhythm(answer);
        QCOMPARE(Utf8(s.own.Caption()), caption);
        QCOMPARE(s.own.Widget()->toolTip(), hint);
        QCOMPARE(Utf8(app::OwnRhythmHint(answer.Clamped())), hint);
        QCOMPARE(ChosenRhythm, app::kOwnRhythmChoice);
        QCOMPARE(HoldLimit, holdLimit);
        QCOMPARE(s.looks(), QStringLiteral("- - - - - p -"));
    }

    // Each choice is written as it is made; the next run reads every one
    // back into the controls and the world without running their handlers,
    // and the volume goes to the cues.
    void choicesWrittenAndReadBack()
    {
        const QString file = scratch_->settingsFile();
        {
            Stand s;
            s.companion.LoadSettings();
            QVERIFY(!QFile::exists(file));  // the defaults read, nothing written
            s.sound.SetChecked(false);
            s.length.SetValue(15);
            s.volume.SetValue(40);
            s.answerOwnRhythm({5, 0, 9, 3});
            s.companion.Choose(2);
            QCOMPARE(s.handlersRun, 3);
        }
        const QStringList written = {QStringLiteral("[breath]"),    QStringLiteral("minutes=15"),
                                     QStringLiteral("ownExhale=9"), QStringLiteral("ownHold=0"),
                                     QStringLiteral("ownInhale=5"), QStringLiteral("ownRest=3"),
                                     QStringLiteral("rhythm=2"),    QStringLiteral("sound=false"),
                                     QStringLiteral("volume=40"),   QString()};
        QCOMPARE(SettingsLines(file), written);
        const QByteArray bytes = ReadBytes(file);

        ResetDeklar();
        CueLog cues;
        Stand next;
        next.companion.LoadSettings();
        QCOMPARE(next.handlersRun, 0);
        QVERIFY(!next.sound.Checked());
        QCOMPARE(next.length.Value(), 15);
        QCOMPARE(next.volume.Value(), 40);
        QCOMPARE(next.own.Caption(), std::string("5x0x9x3"));
        QVERIFY(!CuesOn);
        QCOMPARE(SessionMinutes, 15);
        QCOMPARE(CueVolume, 40);
        QCOMPARE(OwnRhythm, (Rhythm{5, 0, 9, 3}));
        QCOMPARE(ChosenRhythm, 2);
        QCOMPARE(BreathLimit, 14);  // 15x10x15
        QCOMPARE(HoldLimit, 9);
        QCOMPARE(ExhaleLimit, -1);
        QCOMPARE(RestLimit, -1);
        QCOMPARE(cues.calls, QStringList{QStringLiteral("volume 40")});
        QCOMPARE(next.looks(), QStringLiteral("- - p - - - -"));
        QCOMPARE(ReadBytes(file), bytes);  // the choice read is written back unchanged
        // The handlers are bound again once read.
        next.sound.SetChecked(true);
        QCOMPARE(next.handlersRun, 1);
        QVERIFY(CuesOn);
    }

    // Any other number than the five presets and the own rhythm chooses the
    // first preset.
    void choiceOutOfRange_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("breathLimit");
        QTest::addColumn<int>("holdLimit");
        QTest::addColumn<int>("shown");
        QTest::newRow("first") << 0 << 7 << 7 << 0;
        QTest::newRow("last preset") << 4 << 25 << 7 << 4;
        QTest::newRow("below") << -1 << 7 << 7 << 0;
        QTest::newRow("above") << 6 << 7 << 7 << 0;
    }

    void choiceOutOfRange()
    {
        QFETCH(int, chosen);
        QFETCH(int, breathLimit);
        QFETCH(int, holdLimit);
        QFETCH(int, shown);
        Stand s;
        s.companion.Choose(3);
        s.companion.Choose(chosen);
        QCOMPARE(ChosenRhythm, shown);
        QCOMPARE(BreathLimit, breathLimit);
        QCOMPARE(HoldLimit, holdLimit);
        QCOMPARE(s.rhythms()[static_cast<std::size_t>(shown)]->PressedLook(), true);
    }

    // While an exercise runs the choices are disabled, the chosen rhythm is
    // framed and the dialog is not asked; "Pauza" looks held while paused.
    void looksWhileRunning()
    {
        Stand s;
        int asked = 0;
        const platform::ScopedRhythmAsker asker([&](Rhythm&) {
            ++asked;
            return false;
        });
        s.companion.Choose(1);
        QCOMPARE(s.looks(), QStringLiteral("- p - - - - -"));
        Running = true;
        s.companion.EnableChoices(false);
        s.companion.ShowState();
        QCOMPARE(s.looks(), QStringLiteral("- pf - - - - -"));
        for (platform::Button* b : s.rhythms())
            QVERIFY(!b->Enabled());
        QVERIFY(!s.ownEdit.Enabled());
        s.companion.EditOwnRhythm();
        QCOMPARE(asked, 0);
        Paused = true;
        s.companion.ShowState();
        QCOMPARE(s.looks(), QStringLiteral("- pf - - - - pause"));
        Running = Paused = false;
        s.companion.EnableChoices(true);
        s.companion.ShowState();
        QCOMPARE(s.looks(), QStringLiteral("- p - - - - -"));
        QVERIFY(s.ownEdit.Enabled());
        s.companion.EditOwnRhythm();
        QCOMPARE(asked, 1);
        QCOMPARE(ChosenRhythm, 1);  // cancelled: the choice stays
    }

    // "Zvuk" during an exercise opens or closes the cue stream at once;
    // while stopped it only changes the choice.
    void soundFollowsTheBox()
    {
        const ClockOverride clock(EncodeDate(2024, 12, 14) + EncodeTime(10, 0, 0, 0));
        CueLog cues;
        Stand s;
        s.sound.SetChecked(false);
        s.sound.SetChecked(true);
        QCOMPARE(cues.calls, QStringList());
        Running = true;
        s.sound.SetChecked(false);
        s.sound.SetChecked(true);
        QCOMPARE(cues.calls, (QStringList{QStringLiteral("close"), QStringLiteral("open")}));
        s.volume.SetValue(55);
        QCOMPARE(cues.calls.last(), QStringLiteral("volume 55"));
        QCOMPARE(CueVolume, 55);
    }

    // The summary of a finished session; none before one (DoneSeconds -1).
    void summary_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("breaths");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << -1 << 5 << QString();
        QTest::newRow("seconds only") << 48 << 1 << QStringLiteral("Hotovo: 48 s, 1 dech");
        QTest::newRow("whole minutes") << 600 << 2 << QStringLiteral("Hotovo: 10 min, 2 dechy");
        QTest::newRow("minutes and seconds") << 624 << 4 << QStringLiteral("Hotovo: 10 min 24 s, 4 dechy");
        QTest::newRow("five and more") << 7261 << 26 << QStringLiteral("Hotovo: 121 min 1 s, 26 dechů");
        QTest::newRow("nothing breathed") << 0 << 0 << QStringLiteral("Hotovo: 0 s, 0 dechů");
    }

    void summary()
    {
        QFETCH(int, seconds);
        QFETCH(int, breaths);
        QFETCH(QString, shown);
        Stand s;
        s.summary.SetCaption("x");
        DoneSeconds = seconds;
        DoneBreaths = breaths;
        s.companion.ShowSummary();
        QCOMPARE(Utf8(s.summary.Caption()), shown);
    }

private:
    std::optional<TestWorld> world_;
    std::optional<ScratchDir> scratch_;
};

QTEST_MAIN(TestBreathingChoices)
#include "test_breathing_choices.moc"
