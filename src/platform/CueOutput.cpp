// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CueOutput.h"

namespace platform {

namespace {

class NoCues : public CueOutput {
public:
    void Open(DateStamp) override {}
    void Play(Cue, DateStamp) override {}
    void Close() override {}
    void SetVolume(int) override {}
};

// The one slot of the seam, owned here; ScopedCueOutput is its only writer.
CueOutput*& Installed()
{
    static NoCues none;
    static CueOutput* installed = &none;
    return installed;
}

}  // namespace

CueOutput& Cues() { return *Installed(); }

ScopedCueOutput::ScopedCueOutput(CueOutput& output) : saved_(Installed()) { Installed() = &output; }

ScopedCueOutput::~ScopedCueOutput() { Installed() = saved_; }

}  // namespace platform
