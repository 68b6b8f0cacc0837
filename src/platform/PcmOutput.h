// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The sound system under the breathing cues: one playback stream of 16-bit
// mono samples at kCueSampleRate. The real one is PulseAudio's client library,
// loaded at the first stream (platform/PulseOutput.h); tests put a double here.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "text/Seam.h"

namespace platform {

// One open playback stream on the default device.
class PcmStream {
public:
    virtual ~PcmStream() = default;
    // Waits until the device's buffer has room for `samples` more; false when
    // the stream has failed.
    virtual bool WaitForRoom(std::size_t samples) = 0;
    // Hands `samples` to the device, waiting while its buffer is full; false
    // when the stream has failed.
    virtual bool Write(std::span<const std::int16_t> samples) = 0;
    // Waits until the device has played everything written.
    virtual void Drain() = 0;
    // How many of the samples written the listener has heard by now, by the
    // device's own clock (a device that ran dry or runs slow shows here);
    // none while the device has not said.
    virtual std::optional<std::int64_t> Heard() = 0;
};

// Why a stream did not open.
enum class PcmFailure {
    NoServer,  // no sound system at all (no library, no server)
    Device,    // the server is there, the stream did not open
};

// A stream, or why there is none.
struct PcmOpening {
    std::unique_ptr<PcmStream> stream;
    PcmFailure failure = PcmFailure::NoServer;  // when there is no stream
    std::string reason;                         // the sound system's own words, for stderr
};

// Opens playback streams.
class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    // Opens a stream on the default device.
    virtual PcmOpening Open() = 0;
};

// Where the outputs of the cue streams come from: the sound system.
class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    // A new output; a CueStream makes it on its writer's thread, at its first period.
    virtual std::unique_ptr<PcmOutput> MakeOutput() = 0;
};

// The slot of the sound system in use: none until main's SystemSeams
// installs the system's own (platform/SystemSound.h). Its outputs fail to
// open as NoServer, and the stream says so in one line (logging).
seam::Slot<SoundSystem>& SoundSystemSlot();

// A sound system whose outputs `make` makes (tests).
class SoundMadeBy : public SoundSystem {
public:
    using Maker = std::function<std::unique_ptr<PcmOutput>()>;
    explicit SoundMadeBy(Maker make) : make_(std::move(make)) {}
    std::unique_ptr<PcmOutput> MakeOutput() override { return make_(); }

private:
    Maker make_;
};

// Installs a sound system whose outputs `make` makes for the lifetime of the
// guard, then puts the previous one back. A stream takes the system in use
// when it is made, so the guard is made before the stream.
class ScopedSoundSystem : public seam::Holding<SoundSystem, SoundMadeBy> {
public:
    explicit ScopedSoundSystem(SoundMadeBy::Maker make) : Holding(SoundSystemSlot(), std::move(make)) {}
};

}  // namespace platform
