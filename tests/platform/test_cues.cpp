// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The cues' sound stream, on a sound system double whose streams keep what
// is written, the writer's step run by the test period by period (and once
// on the writer thread itself), so nothing here depends on the machine's audio: the
// built-in sounds are the shipped WAVs; nothing is made before the first
// Open; the stream stays open with silence between cues and closes only once
// the last cue has played out; a lost device is opened anew at the next cue;
// with no audio output the program goes on silently: no box, no window, one line.

#include <QApplication>
#include <QIODevice>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "PcmOutputDouble.h"
#include "TestSupport.h"
#include "platform/CuePlayer.h"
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

constexpr double kPeriodSeconds = 1.0 * CueStream::kPeriodSamples / kCueSampleRate;
// The writer's steps in `seconds`.
constexpr int Periods(double seconds) { return static_cast<int>(seconds / kPeriodSeconds + 0.5); }

Samples Sound(const char* name)
{
    const QByteArray bytes = ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/") + QLatin1String(name));
    return *DecodeWav({bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

// A sound system whose streams take one period each time the test lets
// them, and wait meanwhile, as a device with a full buffer does.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    int made = 0;
    int opens = 0;
    int closes = 0;
    int allowed = 0;  // periods the streams may still take
    bool released = false;
    Samples written;

    int count(int Gate::*what)
    {
        const std::lock_guard lock(mutex);
        return this->*what;
    }
    // Lets `periods` more periods through and waits until they are written
    // or the stream has closed; true when it closed.
    bool let(int periods)
    {
        std::unique_lock lock(mutex);
        const int closed = closes;
        allowed += periods;
        changed.notify_all();
        // A writer that stops taking periods fails the test here, not at ctest's limit.
        if (!changed.wait_for(lock, std::chrono::seconds(10), [&] { return allowed == 0 || closes != closed; })) {
            allowed = 0;
            QTest::qFail("the writer took no period within 10 s", __FILE__, __LINE__);
            return true;
        }
        allowed = 0;
        return closes != closed;
    }
    // Lets periods through one by one until the open stream has closed.
    void letUntilClosed()
    {
        while (!let(1)) {
        }
    }
    Samples taken()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(written, {});
    }

    // Lets every write through from its end on.
    struct Release {
        explicit Release(Gate& gate) : gate_(gate) {}
        ~Release()
        {
            const std::lock_guard lock(gate_.mutex);
            gate_.released = true;
            gate_.changed.notify_all();
        }
        Release(const Release&) = delete;
        Release& operator=(const Release&) = delete;

    private:
        Gate& gate_;
    };
};

class GatedStream : public PcmStream {
public:
    explicit GatedStream(Gate& gate) : gate_(gate) {}
    ~GatedStream() override
    {
        const std::lock_guard lock(gate_.mutex);
        ++gate_.closes;
        gate_.changed.notify_all();
    }
    GatedStream(const GatedStream&) = delete;
    GatedStream& operator=(const GatedStream&) = delete;

    bool WaitForRoom(std::size_t) override
    {
        std::unique_lock lock(gate_.mutex);
        gate_.changed.wait(lock, [this] { return gate_.allowed > 0 || gate_.released; });
        return true;
    }
    bool Write(std::span<const std::int16_t> samples) override
    {
        std::unique_lock lock(gate_.mutex);
        gate_.changed.wait(lock, [this] { return gate_.allowed > 0 || gate_.released; });
        if (gate_.released)
            return true;
        --gate_.allowed;
        gate_.written.insert(gate_.written.end(), samples.begin(), samples.end());
        gate_.changed.notify_all();
        return true;
    }
    void Drain() override {}
    std::optional<std::int64_t> Heard() override { return std::nullopt; }

private:
    Gate& gate_;
};

class GatedOutput : public PcmOutput {
public:
    explicit GatedOutput(Gate& gate) : gate_(gate)
    {
        const std::lock_guard lock(gate_.mutex);
        ++gate_.made;
    }
    PcmOpening Open() override
    {
        const std::lock_guard lock(gate_.mutex);
        ++gate_.opens;
        return {std::make_unique<GatedStream>(gate_), PcmFailure::NoServer, {}};
    }

private:
    Gate& gate_;
};

// The sample at which `sound` begins in `stream`, the first cue there.
std::size_t FirstSound(const Samples& stream, const Samples& sound)
{
    const auto nonZero = [](std::int16_t v) { return v != 0; };
    const auto first = std::find_if(stream.begin(), stream.end(), nonZero);
    const auto lead = std::find_if(sound.begin(), sound.end(), nonZero);
    return static_cast<std::size_t>(first - stream.begin()) - static_cast<std::size_t>(lead - sound.begin());
}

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

// Opens the exercise at 0 s with its first inhale, as a Start does.
void StartAtZero(CueStream& cues, const Clock& clock)
{
    cues.Open(clock.at(0));
    cues.Play(Cue::Inhale, clock.at(0));
}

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

    void noSoundSystemNoBox()
    {
        DialogRecorder dialogs;
        const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
        Machine machine;
        machine.hasServer = false;
        MessageLog::lines.clear();
        {
            MessageLog log;
            const Clock clock;
            const ScopedSoundSystem soundSystem(On(machine));
            CueStream cues;
            for (int round = 0; round < 2; ++round) {
                cues.Open(clock.at(round));
                for (Cue cue : {Cue::Inhale, Cue::Hold, Cue::Exhale, Cue::Bell})
                    cues.Play(cue, clock.at(round));
                QVERIFY(machine.pull(cues).empty());
                cues.Close();
                QVERIFY(machine.pull(cues).empty());
            }
            QVERIFY(!cues.Audible());
            QVERIFY(!cues.StreamOpen());
            QCoreApplication::processEvents();
        }
        // Asked once; the second exercise does not try again.
        QCOMPARE(machine.opens, 1);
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
        const ScopedSoundSystem soundSystem(On(machine));
        CueStream cues;
        cues.SetVolume(40);
        cues.Play(Cue::Inhale, clock.at(0));
        QVERIFY(!cues.WritePeriod());
        QCOMPARE(machine.made, 0);
        QVERIFY(!cues.StreamOpen());
        cues.Open(clock.at(0));
        QVERIFY(cues.WritePeriod());
        QCOMPARE(machine.made, 1);
        QCOMPARE(machine.opens, 1);
        QVERIFY(cues.StreamOpen());
        {
            const ScopedSoundSystem soundSystem(On(machine));
            const CuePlayer player;
            QCOMPARE(machine.made, 1);
        }
    }

    // Open to Close: one stream, silence before and between the cues (as
    // while paused), the cue at its lead, and the stream drains and closes
    // only after the bell has played whole and some silence after it.
    void oneStreamFromOpenToAfterTheBell()
    {
        Machine machine;
        Clock clock;
        const ScopedSoundSystem soundSystem(On(machine));
        CueStream cues;
        StartAtZero(cues, clock);
        for (int period = 0; period < Periods(2.0); ++period) {
            clock.set(period * kPeriodSeconds);
            QCOMPARE(machine.pull(cues).size(), std::size_t{CueStream::kPeriodSamples});
        }
        cues.Play(Cue::Bell, clock.at(2.0));
        cues.Close();
        int periods = 0;
        while (machine.open && periods < 1000) {
            clock.set(2.0 + periods++ * kPeriodSeconds);
            machine.pull(cues);
        }
        QCOMPARE(machine.opens, 1);
        QCOMPARE(machine.drains, 1);
        QCOMPARE(machine.closes, 1);
        QVERIFY(!cues.StreamOpen());
        QVERIFY(!cues.WritePeriod());  // nothing more until the next Open

        const Samples& stream = machine.written;
        const Samples inhale = Sound("nadech.wav");
        const Samples bell = Sound("zvonek.wav");
        const auto lead = static_cast<std::size_t>(CueStream::kLeadSamples);
        const std::size_t bellAt = static_cast<std::size_t>(2 * kCueSampleRate) + lead;
        QVERIFY(Silent(Samples(stream.begin(), stream.begin() + static_cast<long>(lead))));
        QVERIFY(std::equal(inhale.begin(), inhale.end() - kCueFadeSamples, stream.begin() + static_cast<long>(lead)));
        QVERIFY(Silent(Samples(stream.begin() + static_cast<long>(lead + inhale.size()),
                               stream.begin() + static_cast<long>(bellAt))));
        QVERIFY(std::equal(bell.begin(), bell.end() - kCueFadeSamples, stream.begin() + static_cast<long>(bellAt)));
        // After the bell some silence, so the server plays out what it holds.
        QVERIFY(stream.size() >= bellAt + bell.size() + kCueSampleRate / 10);
        QVERIFY(Silent(Samples(stream.begin() + static_cast<long>(bellAt + bell.size()), stream.end())));
    }

    // Stop and at once Start again, while the last cue still plays out: the
    // stream goes on, the new exercise's cue at its own sample, one lead
    // after its moment.
    void startWhileTheLastCuePlaysOutKeepsTheStream()
    {
        Machine machine;
        Clock clock;
        const ScopedSoundSystem soundSystem(On(machine));
        CueStream cues;
        StartAtZero(cues, clock);
        int period = 0;
        for (; period < Periods(0.5); ++period) {
            clock.set(period * kPeriodSeconds);
            machine.pull(cues);
        }
        cues.Close();
        cues.Open(clock.at(period * kPeriodSeconds));
        cues.Play(Cue::Exhale, clock.at(period * kPeriodSeconds));
        for (; period < Periods(2.0); ++period) {
            clock.set(period * kPeriodSeconds);
            machine.pull(cues);
        }
        QCOMPARE(machine.opens, 1);
        QCOMPARE(machine.closes, 0);
        QVERIFY(cues.StreamOpen());
        const Samples inhale = Sound("nadech.wav");
        const Samples exhale = Sound("vydech.wav");
        const auto lead = static_cast<std::size_t>(CueStream::kLeadSamples);
        const std::size_t exhaleAt = static_cast<std::size_t>(Periods(0.5) * CueStream::kPeriodSamples) + lead;
        const Samples& stream = machine.written;
        // The inhale plays whole, the exhale is added over its end.
        QVERIFY(std::equal(inhale.begin(), inhale.begin() + static_cast<long>(exhaleAt - lead),
                           stream.begin() + static_cast<long>(lead)));
        Samples alone(stream.begin() + static_cast<long>(lead + inhale.size()),
                      stream.begin() + static_cast<long>(exhaleAt + exhale.size() - kCueFadeSamples));
        QVERIFY(std::equal(alone.begin(), alone.end(),
                           exhale.begin() + static_cast<long>(lead + inhale.size() - exhaleAt)));
    }

    // A stream whose write fails is closed with one line on stderr and no
    // box; nothing is written until the next cue opens a new stream, where
    // that cue sounds whole.
    void failedStreamIsOpenedAnewAtTheNextCue()
    {
        DialogRecorder dialogs;
        Machine machine;
        Clock clock;
        const ScopedSoundSystem soundSystem(On(machine));
        CueStream cues;
        MessageLog::lines.clear();
        {
            MessageLog log;
            cues.Open(clock.at(0));
            machine.pull(cues);
            machine.failWrites = true;
            machine.pull(cues);
            machine.failWrites = false;
            QVERIFY(!cues.StreamOpen());
            for (int period = 0; period < 5; ++period)
                QVERIFY(machine.pull(cues).empty());
            QCOMPARE(machine.opens, 1);
            clock.set(8);
            cues.Play(Cue::Hold, clock.at(8));
            for (int period = 0; period < 30; ++period)
                machine.pull(cues);
        }
        QCOMPARE(machine.opens, 2);
        QCOMPARE(machine.closes, 1);
        QVERIFY(cues.StreamOpen());
        QCOMPARE(MessageLog::lines.size(), 1);
        QVERIFY(MessageLog::lines.front().contains(QStringLiteral("zvukový výstup")));
        QVERIFY(dialogs.messages.empty());
        QVERIFY(dialogs.errors.empty());
        // The new stream: the cue at the lead (it opened at once), whole.
        const Samples hold = Sound("zadrz.wav");
        const auto after = machine.written.begin() + CueStream::kPeriodSamples;
        QVERIFY(Silent(Samples(after, after + CueStream::kLeadSamples)));
        QVERIFY(std::equal(hold.begin(), hold.end() - kCueFadeSamples, after + CueStream::kLeadSamples));
    }

    // A device that ran dry for 100 ms plays everything after 100 ms later:
    // the next cue is placed that much earlier, and keeps its delay.
    void cueKeepsItsDelayAfterTheDeviceRanDry()
    {
        Machine machine;
        Clock clock;
        const ScopedSoundSystem soundSystem(On(machine));
        CueStream cues;
        cues.Open(clock.at(0));
        auto pullAt = [&](double t) {
            clock.set(t);
            machine.pull(cues);
        };
        for (int period = 0; period < Periods(1.0); ++period)
            pullAt(period * kPeriodSeconds);
        // No write from 1.00 to 1.10 s: the server played 100 ms of its own silence.
        pullAt(1.1);
        const std::size_t writtenAtPlay = machine.written.size();
        cues.Play(Cue::Inhale, clock.at(1.1));
        for (int period = 1; period < 20; ++period)
            pullAt(1.1 + period * kPeriodSeconds);
        const Samples& stream = machine.written;
        const auto first = std::find_if(stream.begin(), stream.end(), [](std::int16_t v) { return v != 0; });
        QVERIFY(first != stream.end());
        const Samples inhale = Sound("nadech.wav");
        const auto soundFirst = static_cast<std::size_t>(
            std::find_if(inhale.begin(), inhale.end(), [](std::int16_t v) { return v != 0; }) - inhale.begin());
        // Placed as if the stream had never stopped: at 1.1 s plus the lead,
        // 100 ms of samples earlier than the clock alone would put it.
        const auto at = static_cast<std::size_t>(first - stream.begin()) - soundFirst;
        const std::size_t expected = static_cast<std::size_t>(std::llround(1.1 * kCueSampleRate)) -
                                     static_cast<std::size_t>(kCueSampleRate / 10) + CueStream::kLeadSamples;
        QVERIFY2(at + 1 >= expected && at <= expected + 1, qPrintable(QStringLiteral("%1 %2").arg(at).arg(expected)));
        QVERIFY(at >= writtenAtPlay);
    }

    // Where the device says the listener is decides where a cue goes: from
    // 0.5 s on the device hears 150 ms behind what is written, from 1.5 s
    // also `lag` ms behind the clock (ran dry for less than it holds, runs
    // slow or fast); the cue of 2.0 s is heard a lead after its moment all
    // the same, not moved for a wobble within 2 ms.
    void cueFollowsWhereTheDeviceIs_data()
    {
        QTest::addColumn<double>("lag");    // ms
        QTest::addColumn<double>("moved");  // ms, in the stream
        QTest::newRow("steady") << 0.0 << 0.0;
        QTest::newRow("ran dry 40 ms, less than it holds") << 40.0 << -40.0;
        QTest::newRow("runs 20 ms ahead") << -20.0 << 20.0;
        QTest::newRow("a wobble of 1 ms") << 1.0 << 0.0;
    }

    void cueFollowsWhereTheDeviceIs()
    {
        QFETCH(double, lag);
        QFETCH(double, moved);
        Machine machine;
        Clock clock;
        const ScopedSoundSystem soundSystem(On(machine));
        CueStream cues;
        cues.Open(clock.at(0));
        for (int period = 0; period < Periods(3.5); ++period) {
            const double t = period * kPeriodSeconds;
            clock.set(t);
            const double behind = t >= 1.5 ? 150.0 + lag : 150.0;
            if (t >= 0.5)
                machine.heard = std::llround((t - behind / 1000) * kCueSampleRate);
            if (period == Periods(2.0))
                cues.Play(Cue::Exhale, clock.at(t));
            machine.pull(cues);
        }
        const double expected = (2.0 - 0.150 + moved / 1000) * kCueSampleRate + CueStream::kLeadSamples;
        const std::size_t at = FirstSound(machine.written, Sound("vydech.wav"));
        QVERIFY2(std::abs(static_cast<double>(at) - expected) <= 1.0,
                 qPrintable(QStringLiteral("at %1, expected %2").arg(at).arg(expected)));
    }

    // A cue placed before the device first says where it is (the Start's
    // first cue) moves with that word, as it has not begun yet: heard a lead
    // after its moment like every later one.
    void firstCueMovesWithTheDevicesFirstWord()
    {
        Machine machine;
        Clock clock;
        const ScopedSoundSystem soundSystem(On(machine));
        CueStream cues;
        StartAtZero(cues, clock);
        for (int period = 0; period < Periods(2.0); ++period) {
            const double t = period * kPeriodSeconds;
            clock.set(t);
            if (period >= 2)  // 60 ms behind what the clock says it has played
                machine.heard = std::llround((t - 0.060) * kCueSampleRate);
            machine.pull(cues);
        }
        const std::size_t at = FirstSound(machine.written, Sound("nadech.wav"));
        const auto expected = static_cast<std::size_t>(CueStream::kLeadSamples - kCueSampleRate * 60 / 1000);
        QVERIFY2(at + 1 >= expected && at <= expected + 1, qPrintable(QStringLiteral("%1 %2").arg(at).arg(expected)));
    }

    // A stream that cannot be opened: the exercise goes on silently, one
    // line; the next exercise tries again.
    void streamThatDoesNotOpen()
    {
        Machine machine;
        machine.openWorks = false;
        Clock clock;
        MessageLog::lines.clear();
        {
            MessageLog log;
            const ScopedSoundSystem soundSystem(On(machine));
            CueStream cues;
            StartAtZero(cues, clock);
            QVERIFY(machine.pull(cues).empty());
            QVERIFY(!cues.WritePeriod());
            cues.Close();
            QVERIFY(!cues.StreamOpen());
            QVERIFY(cues.Audible());
            machine.openWorks = true;
            cues.Open(clock.at(60));
            QVERIFY(!machine.pull(cues).empty());
        }
        QCOMPARE(machine.opens, 2);
        QCOMPARE(MessageLog::lines.size(), 1);
        QVERIFY(MessageLog::lines.front().contains(QStringLiteral("nelze otevřít")));
    }

    // The volume is applied in the stream's samples.
    void volumeInTheStream()
    {
        Machine machine;
        Clock clock;
        const ScopedSoundSystem soundSystem(On(machine));
        CueStream cues;
        cues.SetVolume(50);
        StartAtZero(cues, clock);
        for (int period = 0; period < 20; ++period)
            machine.pull(cues);
        const Samples& stream = machine.written;
        const Samples inhale = Sound("nadech.wav");
        const auto lead = static_cast<std::size_t>(CueStream::kLeadSamples);
        for (std::size_t i = 0; i + kCueFadeSamples < inhale.size(); ++i)
            QCOMPARE(stream[lead + i], static_cast<std::int16_t>(inhale[i] * 50 / 100));
    }

    // The writer thread itself, on streams that take a period only when the
    // test lets them, as a device does when its buffer has room: the thread
    // comes at the first Open, writes the periods in order with the cue at
    // its lead, closes the stream after the exercise, waits, wakes for the
    // next exercise and ends with the player.
    void writerThreadFromOpenToTheEnd()
    {
        Gate gate;
        Clock clock;  // stands still while the thread runs: the cue goes to the lead
        {
            const ScopedSoundSystem soundSystem([&gate] { return std::make_unique<GatedOutput>(gate); });
            CuePlayer player;
            const Gate::Release release(gate);  // before the player ends: no write waits then
            QCOMPARE(gate.made, 0);
            player.Open(clock.at(0));
            player.Play(Cue::Inhale, clock.at(0));
            gate.let(Periods(1.0));
            player.Close();
            gate.letUntilClosed();
            QCOMPARE(gate.count(&Gate::opens), 1);
            const Samples first = gate.taken();
            const Samples inhale = Sound("nadech.wav");
            const auto lead = static_cast<std::size_t>(CueStream::kLeadSamples);
            QVERIFY(Silent(Samples(first.begin(), first.begin() + static_cast<long>(lead))));
            QVERIFY(
                std::equal(inhale.begin(), inhale.end() - kCueFadeSamples, first.begin() + static_cast<long>(lead)));
            QVERIFY(Silent(Samples(first.begin() + static_cast<long>(lead + inhale.size()), first.end())));
            QVERIFY(!player.Stream().StreamOpen());

            player.Open(clock.at(0));
            gate.let(2);
            QCOMPARE(gate.count(&Gate::opens), 2);
            QVERIFY(player.Stream().StreamOpen());
        }
        QCOMPARE(gate.count(&Gate::closes), 2);
    }
};

QTEST_MAIN(TestCues)
#include "test_cues.moc"
