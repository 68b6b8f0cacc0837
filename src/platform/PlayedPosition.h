// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the listener is in a playback stream, from a device whose own count
// of the samples played cannot be taken as it comes: waveOut's 32-bit count
// wraps, is coarse on some drivers, and jumps; under Wine it is the count
// handed on to the mixer below (all that was written), which keeps pace
// with the listener only because the blocks come back at the listener's
// pace. What comes out is the device's word, held to the system's clock
// since the stream's first write:
// - never beyond what has been written, nor what the device says: a device
//   behind the clock is followed at once (it ran dry, its clock runs slow,
//   or the writer is late, which nothing here can tell apart), and when it
//   stays behind for a whole window the clock goes on from there;
// - never back: a count that goes back says nothing;
// - ahead of the clock only as far as the lowest of the device's words over
//   a window has moved ahead of it since the first, and by at most
//   kAheadRate of the time: a device whose clock runs fast is followed, a
//   count that jumps ahead for a while is not.

#include <chrono>
#include <cstdint>
#include <optional>

namespace platform {

class PlayedPosition {
public:
    using Clock = std::chrono::steady_clock;

    // How the device counts: one unit a sample (TIME_SAMPLES), or a byte of a
    // 16-bit mono stream (TIME_BYTES, two a sample).
    enum class Unit { Sample = 1, Byte = 2 };

    // What the device's words held over this long moves the clock's line.
    static constexpr auto kWindow = std::chrono::seconds(2);
    // The fastest the estimate gains on the system's clock, as a share of
    // the time: 100 ppm, more than the clocks of sound devices are off.
    static constexpr double kAheadRate = 100e-6;

    explicit PlayedPosition(int sampleRate) : rate_(sampleRate) {}

    // The stream's first samples went to the device at `at`: nothing is
    // heard before it.
    void Started(Clock::time_point at);

    // The device ran dry and was written to again at `at`, with `written`
    // handed to it before: it plays on from there.
    void Resumed(std::int64_t written, Clock::time_point at);

    // The device says it has played `count` (its own 32-bit count, in `unit`)
    // of the `written` samples handed to it, at `at`: the samples heard by
    // then. Before Started: none.
    std::optional<std::int64_t> Heard(std::uint32_t count, Unit unit, std::int64_t written, Clock::time_point at);

private:
    std::optional<std::int64_t> Unwrapped(std::uint32_t count, Unit unit);
    std::int64_t Line(Clock::time_point at) const;
    void Reanchor(std::int64_t sample, Clock::time_point at);
    void Follow(std::int64_t offset, Clock::time_point at);

    int rate_;
    std::optional<Clock::time_point> anchorAt_;  // the clock's line: at anchorAt_
    std::int64_t anchorSample_ = 0;              // the listener was at anchorSample_
    std::int64_t ahead_ = 0;                     // how far the device's clock has gained on it
    // The device's count, unwrapped: the units it has said, from its first word.
    std::optional<std::uint32_t> lastCount_;
    std::int64_t units_ = 0;
    std::int64_t heard_ = 0;  // the last estimate
    // The lowest and highest of (device - line) in the window begun at
    // windowAt_, and the lowest of the first window after the anchor.
    std::optional<std::int64_t> lowest_;
    std::optional<std::int64_t> highest_;
    std::optional<std::int64_t> baseline_;
    Clock::time_point windowAt_{};
};

}  // namespace platform
