// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The breathing page with its real sound stream, written period by period
// while a stepped clock drives the page: over a 20-minute session of 8x8x8
// every cue sits at the sample of its phase's start (one lead later), whole
// and alone in silence, and the bell ends the stream.

#include <QTest>

#include <algorithm>
#include <array>
#include <vector>

#include "BreathingPage.h"
#include "PcmOutputDouble.h"
#include "platform/CueStream.h"

using namespace breathing;

namespace {

constexpr int kPeriodSamples = platform::CueStream::kPeriodSamples;
constexpr double kPeriod = 1.0 * kPeriodSamples / platform::kCueSampleRate;  // the writer's step

// Passes each cue on to the real stream and remembers the moment it was for.
class Tap : public platform::CueOutput {
public:
    Tap(platform::CueOutput& to, DateStamp base) : to_(to), base_(base), installed_(*this) {}
    void Open(DateStamp at) override
    {
        opened = (at - base_) * 86400.0;
        to_.Open(at);
    }
    void Play(platform::Cue cue, DateStamp at) override
    {
        played.push_back({cue, (at - base_) * 86400.0});
        to_.Play(cue, at);
    }
    void Close() override { to_.Close(); }
    void SetVolume(int percent) override { to_.SetVolume(percent); }

    struct Played {
        platform::Cue cue;
        double seconds;
    };
    std::vector<Played> played;
    double opened = -1;

private:
    platform::CueOutput& to_;
    DateStamp base_;
    platform::ScopedCueOutput installed_;
};

platform::Samples Sound(const char* name)
{
    const QByteArray bytes = ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/") + QLatin1String(name));
    return *platform::DecodeWav({bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

}  // namespace

class TestBreathingSound : public QObject {
    Q_OBJECT

private slots:
    void twentyMinutesEveryCueAtItsSample()
    {
        Page p;
        sound::Machine machine;
        const platform::ScopedSoundSystem soundSystem(sound::On(machine));
        platform::CueStream cues;
        Tap tap(cues, EncodeDate(2024, 12, 14) + EncodeTime(10, 0, 0, 0));
        p.form->LengthSpinBox.SetValue(20);
        p.tickAt(0);
        p.start();

        double t = 0;
        while ((machine.opens == 0 || machine.open) && t < 1300) {
            machine.pull(cues);
            t += kPeriod;
            p.tickAt(t);
        }
        QVERIFY2(!machine.open, "the stream is still open after the session");
        QCOMPARE(machine.opens, 1);
        QCOMPARE(machine.closes, 1);
        const platform::Samples& stream = machine.written;

        // 50 breaths of three phases, then the bell.
        QCOMPARE(tap.played.size(), std::size_t{151});
        QCOMPARE(tap.played.back().cue, platform::Cue::Bell);
        const std::array<platform::Samples, 4> sounds = {Sound("nadech.wav"), Sound("zadrz.wav"), Sound("vydech.wav"),
                                                         Sound("zvonek.wav")};
        std::size_t silentFrom = 0;  // the end of the cue before
        for (std::size_t k = 0; k < tap.played.size(); ++k) {
            const auto& [cue, seconds] = tap.played[k];
            // The phases keep the lengths the rhythm gives them: every 8 s, to the step.
            QVERIFY2(std::abs(seconds - 8.0 * static_cast<double>(k)) < kPeriod / 2,
                     qPrintable(QStringLiteral("cue %1 at %2 s").arg(k).arg(seconds)));
            const auto at = static_cast<std::size_t>(std::lround(seconds * platform::kCueSampleRate)) +
                            static_cast<std::size_t>(platform::CueStream::kLeadSamples);
            const platform::Samples& sound = sounds[static_cast<std::size_t>(cue)];
            QVERIFY(at + sound.size() <= stream.size());
            // The first sound sample, no earlier and at most one period later.
            const auto first = std::find_if(stream.begin() + static_cast<long>(silentFrom), stream.end(),
                                            [](std::int16_t v) { return v != 0; });
            const auto sounding = static_cast<std::size_t>(first - stream.begin());
            const auto soundFirst = static_cast<std::size_t>(
                std::find_if(sound.begin(), sound.end(), [](std::int16_t v) { return v != 0; }) - sound.begin());
            QVERIFY2(sounding >= at + soundFirst && sounding <= at + soundFirst + kPeriodSamples,
                     qPrintable(
                         QStringLiteral("cue %1: sounds at sample %2, its phase at %3").arg(k).arg(sounding).arg(at)));
            const std::size_t start = sounding - soundFirst;
            // Whole and untouched up to its fade; silence before it.
            QVERIFY(std::equal(sound.begin(), sound.end() - platform::kCueFadeSamples,
                               stream.begin() + static_cast<long>(start)));
            QVERIFY(std::all_of(stream.begin() + static_cast<long>(silentFrom),
                                stream.begin() + static_cast<long>(start), [](std::int16_t v) { return v == 0; }));
            silentFrom = start + sound.size();
        }
        QVERIFY(std::all_of(stream.begin() + static_cast<long>(silentFrom), stream.end(),
                            [](std::int16_t v) { return v == 0; }));
    }
};

QTEST_MAIN(TestBreathingSound)
#include "test_breathing_sound.moc"
