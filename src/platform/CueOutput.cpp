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

CueOutput& SilentCues()
{
    static NoCues none;
    return none;
}

}  // namespace

seam::Slot<CueOutput>& CueOutputSlot()
{
    // Function-local, like the object in SilentCues: built on the first call, so static
    // initialisers of other translation units can already use the slot before main runs.
    static seam::Slot<CueOutput> slot(&SilentCues);
    return slot;
}

}  // namespace platform
