// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The breathing cues played through one Qt Multimedia output stream.

#include <functional>
#include <memory>

#include "platform/CueOutput.h"

class QFile;
class QIODevice;

namespace platform {

// The sound device QtCues plays through: Qt's default audio output, or a
// double in tests that pulls the samples itself.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // True when the system has an audio output at all.
    virtual bool Available() = 0;
    // Starts pulling 16-bit mono samples at kCueSampleRate from `source` on
    // the default output; false when the output cannot be opened.
    virtual bool Start(QIODevice& source) = 0;
    // True when the output has failed or gone away since Start.
    virtual bool Lost() const = 0;
    virtual void Stop() = 0;
};

// Qt's default audio output (QAudioSink in pull mode).
std::unique_ptr<AudioDevice> MakeQtAudioDevice();

// Plays the cue WAVs built into the program. Nothing of the sound machinery
// exists before the first Open: then the cues are decoded once into a mixer
// and a device is made; the device's stream stays open, playing silence
// between cues and while paused, until Close has let the last cue play out.
// Without an audio output it stays silent and writes one line to stderr,
// once; a device that goes away is opened anew at the next cue, with one
// line. It never shows a box.
class QtCues : public CueOutput {
public:
    using DeviceMaker = std::function<std::unique_ptr<AudioDevice>()>;
    explicit QtCues(DeviceMaker makeDevice = MakeQtAudioDevice);
    ~QtCues() override;
    QtCues(const QtCues&) = delete;
    QtCues& operator=(const QtCues&) = delete;

    void Open(DateStamp at) override;
    void Play(Cue cue, DateStamp at) override;
    void Close() override;
    void SetVolume(int percent) override;

    // False when the first Open found no audio output.
    bool Audible() const;
    // True while the device's stream is open.
    bool StreamOpen() const;

    // How far behind the moment of its phase a cue is placed in the stream
    // (less the time the device took to open), more than the device's
    // buffer, so that the cue is always placed at its own sample and every
    // cue is heard the same time after its phase begins.
    static constexpr int kLeadSamples = kCueSampleRate * 15 / 100;  // 150 ms

private:
    class Source;
    std::unique_ptr<Source> source_;
    std::unique_ptr<QFile> trace_;  // $OMBRAVA_CUE_TRACE: each cue's moment, in seconds
};

}  // namespace platform
