// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The breathing cues played on a writer thread of their own.

#include <memory>
#include <thread>

#include "platform/CueStream.h"

class QFile;

namespace platform {

// The installed cue output of the program: a CueStream whose periods a
// thread of its own writes, waiting on the device, so that neither the page
// nor its event loop does any work for the sound. Making it costs nothing:
// the thread, the decoded cues and the sound system come at the first Open.
class CuePlayer : public CueOutput {
public:
    // Its outputs come from the sound system in use now (SoundSystemSlot()).
    CuePlayer();
    ~CuePlayer() override;
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    void Open(DateStamp at) override;
    void Play(Cue cue, DateStamp at) override;
    void Close() override;
    void SetVolume(int percent) override;

    // The stream the thread writes.
    const CueStream& Stream() const { return stream_; }

private:
    CueStream stream_;
    std::unique_ptr<QFile> trace_;  // $OMBRAVA_CUE_TRACE: each cue's moment, in seconds
    std::thread writer_;
};

}  // namespace platform
