// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the listener is, from waveOut's count, against devices of known
// behaviour: each row plays a device for a while, asked once a period at
// uneven moments, and what the listener really heard is known; the estimate
// must stay within the row's tolerance of it (less what nobody can know),
// never go back, and never exceed what was written where the device says
// what it played.

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/PlayedPosition.h"

using namespace platform;

namespace {

constexpr int kRate = 44100;
using Clock = PlayedPosition::Clock;
using Unit = PlayedPosition::Unit;

// A device, as the rows describe it (times in seconds, lengths in ms).
struct Device {
    double startsAfter = 0;                          // the first sample is heard this long after the first write
    double leads = 0.25;                             // the writer keeps this far ahead of the listener
    double ppm = 0;                                  // its clock against the system's
    bool saysWritten = false;                        // says what it was handed (Wine), not what is heard
    double aheadFrom = 0, aheadTo = 0, aheadBy = 0;  // says more than that for a while
    double lateBy = 0;                               // meanwhile the writer is this late
    double backAt = -1, backBy = 0;                  // once says less than before
    double stallAt = -1, stallFor = 0;               // the writer stops: it runs dry, until written to again
    bool belowRunsDry = false;                       // instead the mixer below runs dry, the writer keeping pace
    double stepMs = 0;                               // says only whole steps of this
    std::uint32_t countFrom = 0;                     // its 32-bit count began here
    Unit unit = Unit::Sample;
};

// What the listener has heard at `t` seconds after the first write, the
// device having played again from `resumed` on (it ran dry before).
double HeardAt(const Device& d, double t, double resumed)
{
    double playing = std::max(t - d.startsAfter, 0.0);
    if (d.stallAt >= 0 && t > d.stallAt)
        playing -= std::min(t, resumed) - d.stallAt;
    return playing * kRate * (1 + d.ppm * 1e-6);
}

}  // namespace

Q_DECLARE_METATYPE(Device)

class TestPlayedPosition : public QObject {
    Q_OBJECT

private slots:
    void followsTheListener_data()
    {
        QTest::addColumn<Device>("device");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("toleranceMs");
        QTest::addColumn<double>("hiddenMs");
        Device d;
        QTest::newRow("says what is heard") << d << 3.0 << 0.5 << 0.0;
        d = {};
        d.startsAfter = 0.040;
        QTest::newRow("begins 40 ms after the first write") << d << 1.0 << 0.5 << 0.0;
        d = {};
        d.saysWritten = true;
        // The writer waits for the blocks that come back, which Wine gives
        // back at the pace of the listener: what it has handed on is
        // about what the clock says since the first write, and how long
        // the listener heard nothing at first is not known to anyone (the
        // estimate is that far ahead all along, row "hidden").
        d.startsAfter = 0.150;
        d.leads = 0.150;
        QTest::newRow("Wine: says what it was handed") << d << 3.0 << 0.5 << 150.0;
        // Late for a moment: followed (it looks like running dry), and no
        // further than that moment.
        d.aheadFrom = 8;
        d.aheadTo = 8.5;
        d.lateBy = 40;
        QTest::newRow("Wine: the writer 40 ms late for half a second") << d << 1.0 << 0.5 << 150.0;
        d.aheadTo = 130;
        d.lateBy = 0;
        d.aheadBy = 75;
        QTest::newRow("Wine: says 75 ms more for two minutes") << d << 3.0 << 0.5 << 150.0;
        d = {};
        d.aheadFrom = 8;
        d.aheadTo = 130;
        d.aheadBy = 100;
        // 100 ppm of the two minutes at most.
        QTest::newRow("says 100 ms more for two minutes") << d << 3.0 << 12.5 << 0.0;
        d = {};
        d.aheadFrom = 20;
        d.aheadTo = 20.5;
        d.aheadBy = 300;
        QTest::newRow("jumps 300 ms ahead for half a second") << d << 1.0 << 0.5 << 0.0;
        d = {};
        d.backAt = 30;
        d.backBy = 500;
        QTest::newRow("says once it is 500 ms back") << d << 1.0 << 0.5 << 0.0;
        d = {};
        d.stallAt = 10;
        d.stallFor = 0.7;
        QTest::newRow("ran dry for 700 ms") << d << 1.0 << 0.5 << 0.0;
        d.saysWritten = true;
        QTest::newRow("Wine: ran dry for 700 ms") << d << 1.0 << 0.5 << 0.0;
        d.belowRunsDry = true;
        d.startsAfter = 0.150;
        d.leads = 0.150;
        QTest::newRow("Wine: the mixer below ran dry for 700 ms") << d << 1.0 << 0.5 << 150.0;
        d.stallAt = 15;
        d.stallFor = 5;
        QTest::newRow("Wine: the mixer below ran dry for 5 s") << d << 1.0 << 0.5 << 150.0;
        d = {};
        d.stepMs = 10;
        QTest::newRow("says whole 10 ms") << d << 3.0 << 10.5 << 0.0;
        d = {};
        d.ppm = -150;
        QTest::newRow("its clock runs 150 ppm slow") << d << 10.0 << 0.5 << 0.0;
        d.ppm = 80;
        // One window behind a clock that gains 80 ppm, and the first two.
        QTest::newRow("its clock runs 80 ppm fast") << d << 10.0 << 1.0 << 0.0;
        d = {};
        d.countFrom = 0xFFFFFFFFU - 3 * kRate;
        QTest::newRow("its count of samples wraps after 3 s") << d << 1.0 << 0.5 << 0.0;
        d.unit = Unit::Byte;
        QTest::newRow("its count of bytes wraps after 1.5 s") << d << 1.0 << 0.5 << 0.0;
        d.saysWritten = true;
        d.stallAt = 20;
        d.stallFor = 0.3;
        QTest::newRow("Wine in bytes, wrapping, ran dry") << d << 1.0 << 0.5 << 0.0;
    }

    void followsTheListener()
    {
        QFETCH(Device, device);
        QFETCH(double, minutes);
        QFETCH(double, toleranceMs);
        QFETCH(double, hiddenMs);
        PlayedPosition played(kRate);
        const Clock::time_point start{std::chrono::hours(100)};
        QVERIFY(!played.Heard(0, device.unit, 0, start).has_value());
        played.Started(start);
        std::int64_t before = 0;
        double worst = 0;
        double lastSaid = 0;
        // The device played again: the writer wrote after stopping, or the
        // mixer below got going again by itself.
        double resumed = device.belowRunsDry ? device.stallAt + device.stallFor : 1e9;
        const int periods = static_cast<int>(minutes * 600);
        for (int k = 1; k <= periods; ++k) {
            // Asked once a period (100 ms), up to 20 ms early or late.
            const double t = k * 0.1 + ((k * 37) % 41 - 20) / 1000.0;
            const double heard = HeardAt(device, t, resumed);
            // The writer keeps `leads` ahead; when it stops (that long
            // before stallAt), the device plays out
            // what it holds and runs dry until the writer writes again.
            const bool stopped =
                !device.belowRunsDry && device.stallAt >= 0 && t >= device.stallAt - device.leads && t < resumed;
            const bool dry = stopped && t > device.stallAt;
            const bool meanwhile = t >= device.aheadFrom && t < device.aheadTo;
            const double late = meanwhile ? device.lateBy / 1000 : 0.0;
            double ahead = heard + (device.leads - late) * kRate;
            if (stopped)
                ahead = std::min(ahead, HeardAt(device, device.stallAt, resumed));
            const auto written = static_cast<std::int64_t>(std::floor(ahead));
            double said = device.saysWritten ? static_cast<double>(written) : heard;
            if (meanwhile)
                said += device.aheadBy / 1000 * kRate;
            if (device.stepMs > 0) {
                const double step = device.stepMs / 1000 * kRate;
                said = std::floor(said / step) * step;
            }
            if (device.backAt >= 0 && t >= device.backAt && t < device.backAt + 0.1)
                said = lastSaid - device.backBy / 1000 * kRate;
            lastSaid = said;
            const auto units = static_cast<std::uint64_t>(std::llround(said)) * static_cast<int>(device.unit);
            const auto count = static_cast<std::uint32_t>(device.countFrom + units);  // modulo 2^32
            const auto at = start + std::chrono::microseconds(std::llround(t * 1e6));
            const std::optional<std::int64_t> estimate = played.Heard(count, device.unit, written, at);
            QVERIFY(estimate.has_value());
            QVERIFY2(*estimate >= before, qPrintable(QStringLiteral("back at %1 s").arg(t)));
            // Beyond what was written only where the device says nothing.
            QVERIFY2(device.saysWritten || *estimate <= written,
                     qPrintable(QStringLiteral("beyond the written at %1 s").arg(t)));
            before = *estimate;
            const double off = (static_cast<double>(*estimate) - std::floor(heard)) * 1000 / kRate - hiddenMs;
            // Before the first sample is heard, nobody can tell.
            const bool excused = meanwhile && device.lateBy > 0;
            if (t >= device.startsAfter && !excused) {
                worst = std::max(worst, std::abs(off));
                QVERIFY2(std::abs(off) <= toleranceMs,
                         qPrintable(QStringLiteral("%1 ms off at %2 s").arg(off, 0, 'f', 2).arg(t, 0, 'f', 2)));
            }
            if (dry && t >= device.stallAt + device.stallFor) {
                // The writer writes again: the device plays from now on.
                resumed = t;
                played.Resumed(written, at);
            }
        }
        qInfo("worst %.2f ms", worst);
    }

    // A new stream starts from nothing: what the last one said is gone.
    void startedAgainBeginsAtNothing()
    {
        PlayedPosition played(kRate);
        const Clock::time_point start{std::chrono::hours(1)};
        played.Started(start);
        const auto second = start + std::chrono::seconds(1);
        QCOMPARE(played.Heard(kRate, Unit::Sample, 2 * kRate, second).value_or(-1), kRate);
        played.Started(start + std::chrono::seconds(5));
        const auto tenth = start + std::chrono::milliseconds(5100);
        QCOMPARE(played.Heard(kRate / 10, Unit::Sample, kRate, tenth).value_or(-1), kRate / 10);
    }
};

QTEST_APPLESS_MAIN(TestPlayedPosition)
#include "test_played_position.moc"
