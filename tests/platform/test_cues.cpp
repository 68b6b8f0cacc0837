// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The cues' sound stream, on a device double that pulls the samples as a
// sound server would, so nothing here depends on the machine's audio: the
// built-in sounds are the shipped WAVs; nothing is made before the first
// Open; the stream stays open with silence between cues and closes only once
// the last cue has played out; a lost device is opened anew at the next cue;
// with no audio output the program goes on silently: no box, no window, one line.

#include <QApplication>
#include <QIODevice>
#include <QTest>

#include <algorithm>

#include "AudioDeviceDouble.h"
#include "TestSupport.h"
#include "platform/QtCues.h"
#include "text/Clock.h"

using namespace platform;
using namespace sound;

namespace {

// Collects every Qt message while it lives.
class MessageLog {
public:
    MessageLog() { previous_ = qInstallMessageHandler(&MessageLog::Handle); }
    ~MessageLog() { qInstallMessageHandler(previous_); }
    static inline QStringList lines;

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& message) { lines << message; }
    QtMessageHandler previous_ = nullptr;
};

bool Silent(const Samples& s)
{
    return std::all_of(s.begin(), s.end(), [](std::int16_t v) { return v == 0; });
}

// The clock, in seconds after an arbitrary moment.
struct Clock {
    ClockOverride clock{EncodeDate(2024, 12, 14)};
    DateStamp at(double seconds) const { return EncodeDate(2024, 12, 14) + seconds / 86400.0; }
    void set(double seconds) { clock.now = at(seconds); }
};

}  // namespace

class TestCues : public QObject {
    Q_OBJECT

private slots:
    void builtInSoundsAreTheShippedFiles_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"nadech.wav", "zadrz.wav", "vydech.wav", "zvonek.wav"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void builtInSoundsAreTheShippedFiles()
    {
        QFETCH(QString, name);
        const QByteArray shipped = ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/") + name);
        QVERIFY(shipped.startsWith("RIFF"));
        QCOMPARE(ReadBytes(QStringLiteral(":/sounds/") + name), shipped);
    }

    void noAudioOutputNoBox()
    {
        DialogRecorder dialogs;
        const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
        Machine machine;
        machine.hasOutput = false;
        MessageLog::lines.clear();
        {
            MessageLog log;
            const Clock clock;
            QtCues cues(On(machine));
            for (int round = 0; round < 2; ++round) {
                cues.Open(clock.at(round));
                for (Cue cue : {Cue::Inhale, Cue::Hold, Cue::Exhale, Cue::Bell})
                    cues.Play(cue, clock.at(round));
                cues.Close();
            }
            QVERIFY(!cues.Audible());
            QVERIFY(!cues.StreamOpen());
            QCoreApplication::processEvents();
        }
        QCOMPARE(machine.starts, 0);
        QCOMPARE(MessageLog::lines.size(), 1);
        QVERIFY(MessageLog::lines.front().contains(QStringLiteral("zvukový výstup")));
        QVERIFY(dialogs.messages.empty());
        QVERIFY(dialogs.errors.empty());
        QCOMPARE(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore);
    }

    // The sound machinery is made at the first Open, not with the object.
    void nothingIsMadeBeforeTheFirstOpen()
    {
        Machine machine;
        Clock clock;
        QtCues cues(On(machine));
        cues.SetVolume(40);
        cues.Play(Cue::Inhale, clock.at(0));
        QCOMPARE(machine.made, 0);
        QVERIFY(!cues.StreamOpen());
        cues.Open(clock.at(0));
        QCOMPARE(machine.starts, 1);
        QVERIFY(cues.StreamOpen());
    }

    // Open to Close: one stream, silence before and between the cues (as
    // while paused), the cue at its lead, and the stream stops only after
    // the bell has played whole and the server's buffer with it.
    void oneStreamFromOpenToAfterTheBell()
    {
        Machine machine;
        Clock clock;
        QtCues cues(On(machine));
        cues.Open(clock.at(0));
        cues.Play(Cue::Inhale, clock.at(0));
        Samples stream;
        for (int period = 0; period < 100; ++period) {  // 2 s
            clock.set(period * 0.02);
            const Samples got = machine.pull();
            stream.insert(stream.end(), got.begin(), got.end());
        }
        cues.Play(Cue::Bell, clock.at(2.0));
        cues.Close();
        int periods = 0;
        while (machine.source && periods < 1000) {
            clock.set(2.0 + ++periods * 0.02);
            const Samples got = machine.pull();
            stream.insert(stream.end(), got.begin(), got.end());
        }
        QCOMPARE(machine.starts, 1);
        QCOMPARE(machine.stops, 1);
        QVERIFY(!cues.StreamOpen());

        const Samples inhale = *DecodeWav(ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/nadech.wav")).toStdString());
        const Samples bell = *DecodeWav(ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/zvonek.wav")).toStdString());
        const auto lead = static_cast<std::size_t>(QtCues::kLeadSamples);
        const std::size_t bellAt = 2 * kCueSampleRate + lead;
        QVERIFY(Silent(Samples(stream.begin(), stream.begin() + static_cast<long>(lead))));
        QVERIFY(std::equal(inhale.begin(), inhale.end() - kCueFadeSamples, stream.begin() + static_cast<long>(lead)));
        QVERIFY(Silent(Samples(stream.begin() + static_cast<long>(lead + inhale.size()),
                               stream.begin() + static_cast<long>(bellAt))));
        QVERIFY(std::equal(bell.begin(), bell.end() - kCueFadeSamples, stream.begin() + static_cast<long>(bellAt)));
        // After the bell some silence, so the server plays out what it holds.
        QVERIFY(stream.size() >= bellAt + bell.size() + kCueSampleRate / 10);
    }

    // A device that goes away is opened anew at the next cue, which still
    // sounds; one line on stderr, no box.
    void lostDeviceIsOpenedAnewAtTheNextCue()
    {
        DialogRecorder dialogs;
        Machine machine;
        Clock clock;
        QtCues cues(On(machine));
        MessageLog::lines.clear();
        Samples after;
        {
            MessageLog log;
            cues.Open(clock.at(0));
            machine.pull();
            machine.lost = true;
            clock.set(8);
            cues.Play(Cue::Hold, clock.at(8));
            for (int period = 0; period < 60; ++period) {
                const Samples got = machine.pull();
                after.insert(after.end(), got.begin(), got.end());
            }
        }
        QCOMPARE(machine.starts, 2);
        QCOMPARE(machine.stops, 1);
        QCOMPARE(MessageLog::lines.size(), 1);
        QVERIFY(MessageLog::lines.front().contains(QStringLiteral("zvukový výstup")));
        QVERIFY(dialogs.messages.empty());
        QVERIFY(dialogs.errors.empty());
        const Samples hold = *DecodeWav(ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/zadrz.wav")).toStdString());
        const auto first = std::find_if(after.begin(), after.end(), [](std::int16_t v) { return v != 0; });
        QVERIFY(first != after.end());
        const auto start = std::find(hold.begin(), hold.end() - kCueFadeSamples, *first);
        QVERIFY(std::equal(start, hold.end() - kCueFadeSamples, first));
    }

    // A device that ran dry for 100 ms plays everything after 100 ms later:
    // the next cue is placed that much earlier, and keeps its delay.
    void cueKeepsItsDelayAfterTheDeviceRanDry()
    {
        Machine machine;
        Clock clock;
        QtCues cues(On(machine));
        cues.Open(clock.at(0));
        Samples stream;
        auto pullAt = [&](double t) {
            clock.set(t);
            const Samples got = machine.pull();
            stream.insert(stream.end(), got.begin(), got.end());
        };
        for (int period = 0; period < 50; ++period)
            pullAt(period * 0.02);
        // No pull from 1.00 to 1.10 s: the server played 100 ms of its own silence.
        pullAt(1.1);
        const std::size_t pulledAtPlay = stream.size();
        cues.Play(Cue::Inhale, clock.at(1.1));
        for (int period = 1; period < 40; ++period)
            pullAt(1.1 + period * 0.02);
        const auto first = std::find_if(stream.begin(), stream.end(), [](std::int16_t v) { return v != 0; });
        QVERIFY(first != stream.end());
        const Samples inhale = *DecodeWav(ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/nadech.wav")).toStdString());
        const auto soundFirst = static_cast<std::size_t>(
            std::find_if(inhale.begin(), inhale.end(), [](std::int16_t v) { return v != 0; }) - inhale.begin());
        // Placed as if the stream had never stopped: at 1.1 s plus the lead,
        // 100 ms of samples earlier than the clock alone would put it.
        const auto at = static_cast<std::size_t>(first - stream.begin()) - soundFirst;
        const std::size_t expected = static_cast<std::size_t>(std::llround(1.1 * kCueSampleRate)) -
                                     static_cast<std::size_t>(kCueSampleRate / 10) + QtCues::kLeadSamples;
        QVERIFY2(at + 1 >= expected && at <= expected + 1, qPrintable(QStringLiteral("%1 %2").arg(at).arg(expected)));
        QVERIFY(at >= pulledAtPlay);
    }

    // A device that cannot be opened: the exercise goes on silently, one line.
    void deviceThatDoesNotOpen()
    {
        Machine machine;
        machine.startWorks = false;
        Clock clock;
        MessageLog::lines.clear();
        {
            MessageLog log;
            QtCues cues(On(machine));
            cues.Open(clock.at(0));
            cues.Play(Cue::Inhale, clock.at(0));
            cues.Close();
            QVERIFY(!cues.StreamOpen());
        }
        QCOMPARE(MessageLog::lines.size(), 1);
        QVERIFY(MessageLog::lines.front().contains(QStringLiteral("nelze otevřít")));
    }

    // The volume is applied in the stream's samples.
    void volumeInTheStream()
    {
        Machine machine;
        Clock clock;
        QtCues cues(On(machine));
        cues.SetVolume(50);
        cues.Open(clock.at(0));
        cues.Play(Cue::Inhale, clock.at(0));
        Samples stream;
        for (int period = 0; period < 40; ++period) {
            const Samples got = machine.pull();
            stream.insert(stream.end(), got.begin(), got.end());
        }
        const Samples inhale = *DecodeWav(ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/nadech.wav")).toStdString());
        const auto lead = static_cast<std::size_t>(QtCues::kLeadSamples);
        for (std::size_t i = 0; i + kCueFadeSamples < inhale.size(); ++i)
            QCOMPARE(stream[lead + i], static_cast<std::int16_t>(inhale[i] * 50 / 100));
    }
};

QTEST_MAIN(TestCues)
#include "test_cues.moc"
