// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/PlayedPosition.h"

#include <algorithm>
#include <cmath>

namespace platform {

void PlayedPosition::Started(Clock::time_point at)
{
    lastCount_.reset();
    units_ = 0;
    heard_ = 0;
    Reanchor(0, at);
}

void PlayedPosition::Resumed(std::int64_t written, Clock::time_point at)
{
    if (anchorAt_)
        Reanchor(std::max(written, heard_), at);
}

std::optional<std::int64_t> PlayedPosition::Heard(std::uint32_t count, Unit unit, std::int64_t written,
                                                  Clock::time_point at)
{
    if (!anchorAt_)
        return std::nullopt;
    const std::optional<std::int64_t> said = Unwrapped(count, unit);
    // A count that went back says nothing: the clock alone this time.
    const std::int64_t word = std::min(said.value_or(written), written);
    if (said)
        Follow(word - Line(at), at);
    heard_ = std::max(std::min(word, Line(at) + ahead_), heard_);
    return heard_;
}

// The device's count as one that does not wrap: each word moves it on by
// what the 32 bits moved, read as the shorter way round; none when they
// went back (the count still follows them, for the next word).
std::optional<std::int64_t> PlayedPosition::Unwrapped(std::uint32_t count, Unit unit)
{
    bool back = false;
    if (!lastCount_) {
        units_ = count;
    } else {
        const std::uint32_t moved = count - *lastCount_;  // modulo 2^32
        back = moved >= (std::uint32_t{1} << 31);
        units_ += back ? -static_cast<std::int64_t>(~moved) - 1 : static_cast<std::int64_t>(moved);
    }
    lastCount_ = count;
    if (back)
        return std::nullopt;
    return units_ / static_cast<int>(unit);
}

std::int64_t PlayedPosition::Line(Clock::time_point at) const
{
    const double seconds = std::chrono::duration<double>(at - *anchorAt_).count();
    return anchorSample_ + std::llround(seconds * rate_);
}

void PlayedPosition::Reanchor(std::int64_t sample, Clock::time_point at)
{
    anchorAt_ = at;
    anchorSample_ = sample;
    heard_ = sample;
    ahead_ = 0;
    lowest_.reset();
    highest_.reset();
    baseline_.reset();
    windowAt_ = at;
}

// `offset`: how far the device's word is ahead of the clock's line. What
// held for a whole window moves the line: a device behind it all the while
// (it ran dry, or its clock runs slow) takes it down to where it came
// closest; a device ahead of it gains on it by at most kAheadRate, as far
// as the lowest of its words has moved ahead since the first window; a
// moment's jump either way moves nothing.
void PlayedPosition::Follow(std::int64_t offset, Clock::time_point at)
{
    lowest_ = std::min(offset, lowest_.value_or(offset));
    highest_ = std::max(offset, highest_.value_or(offset));
    if (at - windowAt_ < kWindow)
        return;
    if (*highest_ < 0) {
        anchorSample_ += *highest_;
        ahead_ = 0;
        baseline_.reset();
    } else if (!baseline_) {
        baseline_ = lowest_;
    } else {
        const double seconds = std::chrono::duration<double>(at - windowAt_).count();
        const auto most = ahead_ + static_cast<std::int64_t>(std::floor(seconds * kAheadRate * rate_));
        ahead_ = std::clamp<std::int64_t>(*lowest_ - *baseline_, 0, std::max<std::int64_t>(most, 0));
    }
    lowest_.reset();
    highest_.reset();
    windowAt_ = at;
}

}  // namespace platform
