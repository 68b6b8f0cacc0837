// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The breathing cues as samples: the WAV decoder and the mixer that lays each
// cue into one stream at the sample where its phase begins. Plain C++, so the
// mixing is tested sample by sample without a sound device.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// The sounds: the start of each phase and the end of a session.
enum class Cue { Inhale, Hold, Exhale, Bell };

inline constexpr std::size_t kCueCount = 4;
// The stream's format: the format of the shipped cue files.
inline constexpr int kCueSampleRate = 44100;
// The cue's last samples fade out to silence over this many samples (5 ms),
// so a cue never ends on a step.
inline constexpr int kCueFadeSamples = kCueSampleRate / 200;

using Samples = std::vector<std::int16_t>;

// The samples of a RIFF WAV file of 16-bit mono PCM at kCueSampleRate;
// nothing when the bytes are not such a file.
std::optional<Samples> DecodeWav(std::string_view bytes);

// Mixes the cues into one mono stream of 16-bit samples. A cue is played
// whole from the sample it was scheduled at; cues that overlap are added, so
// none cuts another. Between cues the stream is silence.
class CueMixer {
public:
    // The cues' samples, in the order of `Cue`; the last kCueFadeSamples of
    // each are faded out here, once.
    void SetSounds(std::array<Samples, kCueCount> sounds);
    bool HasSounds() const { return hasSounds_; }

    // Plays `cue` from stream sample `at`; a sample already rendered plays
    // from the next one to be rendered.
    void Schedule(Cue cue, std::int64_t at);
    // Writes the next out.size() samples of the stream.
    void Render(std::span<std::int16_t> out);

    // 0-100 %, applied to every sample rendered from now on.
    void SetVolume(int percent);
    int Volume() const { return volume_; }

    // The stream sample that the next Render writes first.
    std::int64_t Position() const { return position_; }
    // True when every scheduled cue has been rendered to its end.
    bool Idle() const { return voices_.empty(); }
    // Forgets the cues scheduled and playing (the stream goes silent).
    void Clear() { voices_.clear(); }
    // Moves every cue that has not begun yet by `samples` (earlier when
    // negative), never before the next sample to be rendered nor beyond
    // `latest`; a cue already sounding plays on unmoved.
    void Shift(std::int64_t samples, std::int64_t latest);

private:
    struct Voice {
        Cue cue;
        std::int64_t start;
    };
    std::array<Samples, kCueCount> sounds_;
    std::vector<Voice> voices_;
    std::vector<std::int32_t> sum_;  // Render's scratch, kept between calls
    std::int64_t position_ = 0;
    int volume_ = 100;
    bool hasSounds_ = false;
};

}  // namespace platform
