// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The cue mixer sample by sample: the shipped WAVs decode, every cue sounds
// whole from its own sample, cues that meet are added (never cut, never
// wrapped round into a click), each ends faded to silence, and the volume
// scales the samples.

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>

#include "TestSupport.h"
#include "platform/CueMixer.h"

using namespace platform;

namespace {

Samples Constant(std::size_t count, std::int16_t value) { return Samples(count, value); }

// A mixer whose four sounds are `inhale` and short distinct ramps for the others.
CueMixer MixerWith(Samples inhale)
{
    CueMixer mixer;
    Samples ramp(300);
    std::iota(ramp.begin(), ramp.end(), std::int16_t{1});
    mixer.SetSounds({std::move(inhale), ramp, ramp, ramp});
    return mixer;
}

Samples Render(CueMixer& mixer, std::size_t count)
{
    Samples out(count);
    // In periods of 441 samples, as a device pulls them.
    for (std::size_t at = 0; at < count; at += 441)
        mixer.Render(std::span(out).subspan(at, std::min<std::size_t>(441, count - at)));
    return out;
}

QByteArray Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
               const QByteArray& data, const QByteArray& before = {})
{
    auto le = [](std::uint32_t v, int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b.append(static_cast<char>((v >> (8 * i)) & 0xff));
        return b;
    };
    QByteArray fmt = le(format, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels * bits / 8, 4) +
                     le(channels * bits / 8, 2) + le(bits, 2);
    QByteArray body = "WAVE" + QByteArray("fmt ") + le(16, 4) + fmt + before + "data" +
                      le(static_cast<std::uint32_t>(data.size()), 4) + data;
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

std::optional<Samples> Decode(const QByteArray& bytes)
{
    return DecodeWav({bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

}  // namespace

class TestCueMixer : public QObject {
    Q_OBJECT

private slots:
    void shippedFilesDecode_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"nadech.wav", "zadrz.wav", "vydech.wav", "zvonek.wav"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void shippedFilesDecode()
    {
        QFETCH(QString, name);
        const QByteArray bytes = ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/") + name);
        const std::optional<Samples> samples = Decode(bytes);
        QVERIFY(samples);
        // The canonical 44-byte header, then the samples little-endian.
        QCOMPARE(samples->size(), static_cast<std::size_t>((bytes.size() - 44) / 2));
        const std::size_t mid = samples->size() / 2;
        const auto expected = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[44 + 2 * mid]) |
                                                        static_cast<unsigned char>(bytes[45 + 2 * mid]) << 8);
        QCOMPARE((*samples)[mid], expected);
    }

    void otherFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decodes");
        const QByteArray four("\x01\x00\xff\xff", 4);
        QTest::newRow("mono 16-bit 44.1 kHz") << Wav(1, 1, 44100, 16, four) << true;
        QTest::newRow("a chunk before the data")
            << Wav(1, 1, 44100, 16, four, "LIST" + QByteArray("\x02\0\0\0ab", 6)) << true;
        QTest::newRow("stereo") << Wav(1, 2, 44100, 16, four) << false;
        QTest::newRow("8 bits") << Wav(1, 1, 44100, 8, four) << false;
        QTest::newRow("48 kHz") << Wav(1, 1, 48000, 16, four) << false;
        QTest::newRow("float") << Wav(3, 1, 44100, 16, four) << false;
        QTest::newRow("data cut short") << Wav(1, 1, 44100, 16, four).chopped(2) << false;
        QTest::newRow("not RIFF") << QByteArray("RIFX....WAVE") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void otherFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decodes);
        const std::optional<Samples> samples = Decode(bytes);
        QCOMPARE(samples.has_value(), decodes);
        if (decodes)
            QCOMPARE(*samples, (Samples{1, -1}));
    }

    // A cue sounds from its own sample to its end, silence around it; the
    // scheduled sample may fall inside a period.
    void cueIsWholeAtItsSample()
    {
        Samples sound(1000);
        for (std::size_t i = 0; i < sound.size(); ++i)
            sound[i] = static_cast<std::int16_t>(i % 2 ? 5000 : -5000);
        CueMixer mixer = MixerWith(sound);
        mixer.Schedule(Cue::Inhale, 1234);
        const Samples out = Render(mixer, 4000);
        QVERIFY(std::all_of(out.begin(), out.begin() + 1234, [](std::int16_t s) { return s == 0; }));
        const std::size_t body = sound.size() - kCueFadeSamples;
        QVERIFY(std::equal(sound.begin(), sound.begin() + static_cast<long>(body), out.begin() + 1234));
        QVERIFY(std::all_of(out.begin() + 1234 + 1000, out.end(), [](std::int16_t s) { return s == 0; }));
        QVERIFY(mixer.Idle());
        QCOMPARE(mixer.Position(), std::int64_t{4000});
    }

    // The last samples fall to 0 step by step: no click at the end.
    void cueEndsFadedOut()
    {
        CueMixer mixer = MixerWith(Constant(1000, 20000));
        mixer.Schedule(Cue::Inhale, 0);
        const Samples out = Render(mixer, 1100);
        QCOMPARE(out[999], std::int16_t{0});
        int largestStep = 0;
        for (std::size_t i = 1; i < out.size(); ++i)
            largestStep = std::max(largestStep, std::abs(out[i] - out[i - 1]));
        QVERIFY2(largestStep <= 20000 / kCueFadeSamples + 1, qPrintable(QString::number(largestStep)));
        QCOMPARE(out[1000 - kCueFadeSamples - 1], std::int16_t{20000});
    }

    // A cue that starts while another plays does not cut it: the two are
    // added; a sum beyond 16 bits is held at the limit, never wrapped round.
    void overlappingCuesAddAndHoldAtTheLimit()
    {
        CueMixer mixer = MixerWith(Constant(1000, 20000));
        mixer.Schedule(Cue::Inhale, 0);
        mixer.Schedule(Cue::Inhale, 500);
        mixer.Schedule(Cue::Hold, 100);
        const Samples out = Render(mixer, 2000);
        QCOMPARE(out[50], std::int16_t{20000});
        QCOMPARE(out[100], std::int16_t{20001});  // the ramp's first sample on top
        QCOMPARE(out[450], std::int16_t{20000});
        QCOMPARE(out[600], std::int16_t{32767});   // 40000 held
        QCOMPARE(out[1200], std::int16_t{20000});  // the second plays on, whole
        QCOMPARE(out[1499], std::int16_t{0});
        QVERIFY(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s >= 0; }));
    }

    // A sample already rendered: the cue plays from the next one, whole.
    void lateCuePlaysFromTheNextSample()
    {
        CueMixer mixer = MixerWith(Constant(500, 1000));
        Render(mixer, 882);
        mixer.Schedule(Cue::Inhale, 100);
        const Samples out = Render(mixer, 882);
        QCOMPARE(out[0], std::int16_t{1000});
        QCOMPARE(std::count(out.begin(), out.end(), std::int16_t{1000}), static_cast<long>(500 - kCueFadeSamples));
    }

    void volumeScalesTheSamples_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("expected");  // of a sample of 10000
        QTest::newRow("100 %") << 100 << 10000;
        QTest::newRow("50 %") << 50 << 5000;
        QTest::newRow("1 %") << 1 << 100;
        QTest::newRow("0 %") << 0 << 0;
        QTest::newRow("above 100 % is 100 %") << 150 << 10000;
        QTest::newRow("below 0 % is 0 %") << -5 << 0;
    }

    void volumeScalesTheSamples()
    {
        QFETCH(int, percent);
        QFETCH(int, expected);
        Samples sound = Constant(1000, 10000);
        sound[10] = -10000;
        CueMixer mixer = MixerWith(sound);
        mixer.SetVolume(percent);
        mixer.Schedule(Cue::Inhale, 0);
        const Samples out = Render(mixer, 1000);
        QCOMPARE(static_cast<int>(out[0]), expected);
        QCOMPARE(static_cast<int>(out[10]), -expected);
        QCOMPARE(static_cast<int>(out[500]), expected);
    }

    // Shift moves only what has not begun: a cue already sounding plays on
    // whole from where it was; one moved earlier than the next sample plays
    // from that sample, one moved too far waits at the limit given.
    void shiftMovesOnlyCuesNotBegun()
    {
        CueMixer mixer = MixerWith(Constant(600, 1000));  // full to 380, then the fade
        mixer.Schedule(Cue::Inhale, 50);                  // sounding by the shift
        mixer.Schedule(Cue::Inhale, 1000);                // moved 200 earlier: 800
        mixer.Schedule(Cue::Inhale, 2000);                // moved 200 earlier: 1800
        Render(mixer, 100);
        mixer.Shift(-200, 5000);
        Samples out = Render(mixer, 2400);  // the stream's samples 100 to 2500
        const auto full = [&](std::size_t from, std::size_t to) {
            return std::all_of(out.begin() + static_cast<long>(from), out.begin() + static_cast<long>(to),
                               [](std::int16_t s) { return s == 1000; });
        };
        const auto silent = [&](std::size_t from, std::size_t to) {
            return std::all_of(out.begin() + static_cast<long>(from), out.begin() + static_cast<long>(to),
                               [](std::int16_t s) { return s == 0; });
        };
        QVERIFY(full(0, 330));  // the first plays on from 50
        QVERIFY(silent(550, 700));
        QVERIFY(full(700, 1080));  // 800 in the stream
        QVERIFY(silent(1300, 1700));
        QVERIFY(full(1700, 2080));  // 1800
        QVERIFY(mixer.Idle());

        mixer.Schedule(Cue::Inhale, 2600);
        mixer.Schedule(Cue::Inhale, 3000);
        mixer.Shift(-1000, 5000);  // 1600 and 2000, both before the next sample, 2500
        out = Render(mixer, 100);
        QCOMPARE(out[0], std::int16_t{2000});  // the two from the next sample on, added
        mixer.Clear();
        mixer.Schedule(Cue::Inhale, 3000);
        mixer.Shift(10000, 4000);
        out = Render(mixer, 1600);
        QVERIFY(std::all_of(out.begin(), out.begin() + 1400, [](std::int16_t s) { return s == 0; }));
        QCOMPARE(out[1400], std::int16_t{1000});  // held at 4000
    }

    // Clear silences what was scheduled; the stream goes on from where it was.
    void clearSilences()
    {
        CueMixer mixer = MixerWith(Constant(1000, 1000));
        mixer.Schedule(Cue::Inhale, 0);
        Render(mixer, 100);
        QVERIFY(!mixer.Idle());
        mixer.Clear();
        QVERIFY(mixer.Idle());
        const Samples out = Render(mixer, 100);
        QVERIFY(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
        QCOMPARE(mixer.Position(), std::int64_t{200});
    }
};

QTEST_GUILESS_MAIN(TestCueMixer)
#include "test_cue_mixer.moc"
