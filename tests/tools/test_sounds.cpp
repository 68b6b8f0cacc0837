// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The cue sounds: ombrava-sounds remakes the shipped WAVs to the byte, and
// they are what the page needs: short PCM sounds without clicks, the inhale
// rising and the exhale falling.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <vector>

#include "TestSupport.h"

namespace {

// The zeros double as the answer for a file that Read refuses, so the test's first check on the
// channels fails for it.
struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int> samples;
};

// Reads a little-endian number by starting at its last byte: 44 AC 00 00 becomes 0xAC44, which is
// 44100. The cast to an unsigned byte keeps a byte above 7F from spreading its sign over the
// higher bits.
std::uint32_t Le(const QByteArray& b, int at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

Wav Read(const QByteArray& b)
{
    Wav w;
    // Accepts just the plain 44-byte header: 12 bytes of RIFF, a 24-byte format chunk, then "data"
    // at byte 36. Both stored sizes must match the real length, so a cut file or one with further
    // chunks is refused.
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt " || b.mid(36, 4) != "data" ||
        Le(b, 4, 4) != static_cast<std::uint32_t>(b.size() - 8) ||
        Le(b, 40, 4) != static_cast<std::uint32_t>(b.size() - 44))
        return w;
    w.channels = static_cast<int>(Le(b, 22, 2));
    w.rate = static_cast<int>(Le(b, 24, 4));
    w.bits = static_cast<int>(Le(b, 34, 2));
    // Two bytes make one sample, and the 16-bit cast brings the sign back: FF FF is read as 65535
    // and becomes -1.
    for (int i = 44; i + 1 < b.size(); i += 2)
        w.samples.push_back(static_cast<std::int16_t>(Le(b, i, 2)));
    return w;
}

// Rising zero crossings in samples [from, to): a measure of pitch.
int Crossings(const std::vector<int>& s, std::size_t from, std::size_t to)
{
    // Starts one past `from`, so the sample before it is still inside the window. The caller must
    // keep `to` within the samples; nothing is checked here.
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0)
            ++n;
    return n;
}

}  // namespace

class TestSounds : public QObject {
    Q_OBJECT

private slots:
    void remadeToTheByte()
    {
        QTemporaryDir out;
        QProcess tool;
        tool.start(QStringLiteral(OMBRAVA_TOOLS_DIR "/ombrava-sounds" OMBRAVA_EXE_SUFFIX), {out.path()});
        // Also false when the tool cannot be started at all, so the exit code is read only from a
        // finished run.
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        const QStringList made = QDir(out.path()).entryList(QDir::Files);
        // QDir lists by name unless told otherwise, hence the alphabetical order. Comparing the
        // whole list also catches a file too many.
        QCOMPARE(made, QStringList({QStringLiteral("nadech.wav"), QStringLiteral("vydech.wav"),
                                    QStringLiteral("zadrz.wav"), QStringLiteral("zvonek.wav")}));
        for (const QString& name : made) {
            const QByteArray shipped = ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/") + name);
            // Without this, a file that is empty on both sides would pass as equal.
            QVERIFY2(!shipped.isEmpty(), qPrintable(name));
            QVERIFY2(ReadBytes(out.filePath(name)) == shipped, qPrintable(name + QStringLiteral(" differs")));
        }
    }

    void soundsFitTheirUse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("minSeconds");
        QTest::addColumn<double>("maxSeconds");
        QTest::addColumn<int>("pitch");  // +1 rising, -1 falling, 0 steady
        QTest::newRow("inhale") << "nadech.wav" << 0.3 << 1.0 << 1;
        QTest::newRow("hold") << "zadrz.wav" << 0.3 << 1.0 << 0;
        QTest::newRow("exhale") << "vydech.wav" << 0.3 << 1.0 << -1;
        QTest::newRow("bell") << "zvonek.wav" << 1.0 << 4.0 << 0;
    }

    void soundsFitTheirUse()
    {
        QFETCH(QString, name);
        QFETCH(double, minSeconds);
        QFETCH(double, maxSeconds);
        QFETCH(int, pitch);
        const Wav w = Read(ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/") + name));
        // These checks come first because a failed one leaves the test: the rate is known to be
        // nonzero before the division below.
        QCOMPARE(w.channels, 1);
        QCOMPARE(w.bits, 16);
        QCOMPARE(w.rate, 44100);
        const double seconds = static_cast<double>(w.samples.size()) / w.rate;
        // The lower bound also proves that there are samples, which front() and back() need
        // further down.
        QVERIFY(seconds >= minSeconds && seconds <= maxSeconds);
        // Soft: well below full scale, yet clearly audible.
        int peak = 0, step = 0;
        // One pass finds the loudest sample and the largest jump between neighbours.
        for (std::size_t i = 0; i < w.samples.size(); ++i) {
            peak = std::max(peak, std::abs(w.samples[i]));
            if (i > 0)
                step = std::max(step, std::abs(w.samples[i] - w.samples[i - 1]));
        }
        QVERIFY2(peak > 4000 && peak < 20000, qPrintable(QString::number(peak)));
        // No click: silent at both ends and no jump between samples.
        QCOMPARE(w.samples.front(), 0);
        QVERIFY(std::abs(w.samples.back()) < 50);
        QVERIFY2(step < 3000, qPrintable(QString::number(step)));
        if (name != QLatin1String("zvonek.wav")) {
            // A tenth of a second is 4410 samples at 44100 Hz. The windows skip the first tenth
            // and the last two, and a sound of at least 0.3 s has the three tenths subtracted
            // here. One crossing per window stands for 10 Hz, so "more than 5" means a change of
            // over 50 Hz.
            const std::size_t tenth = static_cast<std::size_t>(w.rate / 10);
            const int first = Crossings(w.samples, tenth, 2 * tenth);
            const int last = Crossings(w.samples, w.samples.size() - 3 * tenth, w.samples.size() - 2 * tenth);
            if (pitch > 0)
                QVERIFY2(last > first + 5, qPrintable(QStringLiteral("%1 -> %2").arg(first).arg(last)));
            else if (pitch < 0)
                QVERIFY2(last < first - 5, qPrintable(QStringLiteral("%1 -> %2").arg(first).arg(last)));
            else
                QVERIFY(std::abs(last - first) <= 2);
        }
    }
};

QTEST_MAIN(TestSounds)
#include "test_sounds.moc"
