// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The cues of an exercise as one open sound stream, written period by period.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/CueOutput.h"
#include "platform/PcmOutput.h"

namespace platform {

// The stream of one exercise's cues. The page's thread calls the CueOutput
// functions; a writer calls WritePeriod over and over, which opens the
// stream, waits until the device's buffer has room for a period, then mixes
// it and hands it over, and WaitForWork while it has nothing to do.
// Nothing of the sound machinery exists before the first Open: then the
// cues are decoded once into the mixer and the output is made. The stream
// stays open, playing silence between cues and while paused, until Close
// has let the last cue play out. Without a sound system it stays silent and
// writes one line to stderr, once; a stream that fails is opened anew at the
// next cue, with one line. It never shows a box.
class CueStream : public CueOutput {
public:
    // Its outputs come from the sound system in use now (SoundSystemSlot()).
    CueStream();
    ~CueStream() override;
    CueStream(const CueStream&) = delete;
    CueStream& operator=(const CueStream&) = delete;

    void Open(DateStamp at) override;
    void Play(Cue cue, DateStamp at) override;
    void Close() override;
    void SetVolume(int percent) override;

    // The writer's step: one period written; false when there was nothing to
    // write (no exercise, or a failed stream waiting for the next cue).
    bool WritePeriod();
    // Waits until WritePeriod has something to write, or Stop was called;
    // false after Stop.
    bool WaitForWork();
    // Ends WaitForWork for good.
    void Stop();

    // False when the first Open found no sound system.
    bool Audible() const;
    // True while the device's stream is open.
    bool StreamOpen() const;

    // The samples written at a time: the writer wakes 10 times a second.
    static constexpr int kPeriodSamples = kCueSampleRate / 10;
    // How long after the moment of its phase a cue is heard (or after the
    // time the stream took to open, when that was longer): more than the
    // device holds, so that every cue is placed at its own sample, none in
    // what has already been written.
    static constexpr int kLeadSamples = kCueSampleRate * 3 / 10;  // 300 ms
    // A cue is moved when where it will be heard has gone off by more than
    // this (2 ms), not for every wobble of the device's clock.
    static constexpr int kSettleSamples = kCueSampleRate / 500;

private:
    bool Prepared();
    bool Wanted() const;
    bool OpenStream(std::unique_lock<std::mutex>& lock);
    void Anchor();
    void KeepUp();
    std::int64_t HeardNow(DateStamp now);
    void Place(Cue cue, DateStamp at);
    bool Finished();
    void Ended();
    void Lose();

    SoundSystem& sound_;
    // The writer's own: the output is made and the stream opened, written
    // and closed only in WritePeriod.
    std::unique_ptr<PcmOutput> output_;
    std::unique_ptr<PcmStream> stream_;
    Samples period_ = Samples(static_cast<std::size_t>(kPeriodSamples));

    // Everything below is shared by the page's thread and the writer.
    mutable std::mutex mutex_;
    std::condition_variable work_;
    CueMixer mixer_;
    std::optional<bool> audible_;
    bool wanted_ = false;     // an exercise wants its stream
    bool open_ = false;       // stream_ is open
    bool lost_ = false;       // the stream failed; no new one before the next cue
    bool closing_ = false;    // Close came: the stream ends after the last cue
    bool stopping_ = false;   // Stop came
    DateStamp openedAt_ = 0;  // the exercise's Open, or the cue that reopened the stream
    // The stream sample of the moment openedAt_; none before the first write.
    std::optional<std::int64_t> anchor_;
    // How long after its moment a cue is heard, in samples: kLeadSamples, or
    // the time the stream took to open when that was longer.
    std::int64_t lead_ = kLeadSamples;
    // The stream sample that the open device stream began with.
    std::int64_t streamStart_ = 0;
    // Where the clock alone puts the listener, for a device that does not
    // say: at the clock's time refAt_ the sample refSample_ was heard.
    DateStamp refAt_ = 0;
    std::int64_t refSample_ = 0;
    std::vector<std::pair<Cue, DateStamp>> waiting_;  // cues before the first write
    std::optional<std::int64_t> drainedFrom_;
};

}  // namespace platform
