// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CueMixer.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// Assembled byte by byte, so the result is little-endian on every host: 44 AC 00 00 gives 44100.
// There is no bounds check here; the callers make sure that at + 4 bytes exist.
std::uint32_t Le32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

std::uint16_t Le16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                  << 8);
}

// PCM, one channel, kCueSampleRate, 16 bits.
bool IsCueFormat(std::string_view fmt)
{
    return fmt.size() >= 16 && Le16(fmt, 0) == 1 && Le16(fmt, 2) == 1 && Le32(fmt, 4) == kCueSampleRate &&
           Le16(fmt, 14) == 16;
}

// A sound shorter than the fade fades over its whole length, and an empty one has n = 0, so the
// division is never reached.
void FadeOut(Samples& samples)
{
    const std::size_t n = std::min<std::size_t>(samples.size(), kCueFadeSamples);
    const std::size_t first = samples.size() - n;
    // The last sample gets the factor 0, the one before the fade almost 1.
    for (std::size_t i = 0; i < n; ++i) {
        const auto left = static_cast<std::int32_t>(n - 1 - i);
        // Multiplied before dividing, or left / n would truncate to 0. With n = 220 the first
        // factor is 219/220, and the product fits 32 bits.
        samples[first + i] = static_cast<std::int16_t>(samples[first + i] * left / static_cast<std::int32_t>(n));
    }
}

}  // namespace

std::optional<Samples> DecodeWav(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    bool formatOk = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = Le32(bytes, at + 4);
        // Clipped to the bytes that are there, so a chunk that claims more can't read past the
        // end; the data branch sees the clipping as a size mismatch and rejects the file.
        const std::string_view body = bytes.substr(at + 8, std::min(size, bytes.size() - at - 8));
        if (id == "fmt ")
            formatOk = IsCueFormat(body);
        if (id == "data") {
            // The format must have been accepted before the data chunk, because the walk returns
            // at the first data chunk.
            if (!formatOk || body.size() != size)
                return std::nullopt;
            Samples samples(size / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(Le16(body, 2 * i));
            return samples;
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

void CueMixer::SetSounds(std::array<Samples, kCueCount> sounds)
{
    for (Samples& s : sounds)
        FadeOut(s);
    sounds_ = std::move(sounds);
    hasSounds_ = true;
}

void CueMixer::Schedule(Cue cue, std::int64_t at)
{
    if (sounds_[static_cast<std::size_t>(cue)].empty())
        return;
    // A late cue starts at the next sample instead of losing its beginning.
    voices_.push_back({cue, std::max(at, position_)});
}

void CueMixer::Render(std::span<std::int16_t> out)
{
    const auto count = static_cast<std::int64_t>(out.size());
    std::vector<std::int32_t>& sum = sum_;
    // Summed in 32 bits, so overlapping cues can pass the 16-bit range until volume and clamp
    // apply: 30000 + 20000 at 50 % gives 25000, at 100 % it is cut to 32767.
    sum.assign(out.size(), 0);
    for (const Voice& v : voices_) {
        const Samples& sound = sounds_[static_cast<std::size_t>(v.cue)];
        // The part of the cue inside this block. At position 4410 with 4410 samples to write, a
        // cue of 10000 starting at 5000 fills sum[590] to sum[4409]; one that starts later gives
        // from >= to and adds nothing.
        const std::int64_t from = std::max(v.start, position_);
        const std::int64_t to = std::min(v.start + static_cast<std::int64_t>(sound.size()), position_ + count);
        for (std::int64_t s = from; s < to; ++s)
            sum[static_cast<std::size_t>(s - position_)] += sound[static_cast<std::size_t>(s - v.start)];
    }
    constexpr std::int32_t lo = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int16_t>::max();
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sum[i] * volume_ / 100, lo, hi));
    // Advanced before the erase, so a cue whose last sample was just written goes now and Idle
    // turns true in the same call.
    position_ += count;
    std::erase_if(voices_, [this](const Voice& v) {
        return v.start + static_cast<std::int64_t>(sounds_[static_cast<std::size_t>(v.cue)].size()) <= position_;
    });
}

void CueMixer::Shift(std::int64_t samples, std::int64_t latest)
{
    for (Voice& v : voices_) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        if (v.start >= position_)
            v.start = std::clamp(v.start + samples, position_, std::max(latest, position_));
    }
}

void CueMixer::SetVolume(int percent) { volume_ = std::clamp(percent, 0, 100); }

}  // namespace platform
