// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The platform's own sound system under the cues: PulseAudio's client
// library (SystemSoundPosix.cpp, platform/PulseOutput.h), the system's
// waveOut on Windows (WaveOutOutputWindows.cpp).

#include <memory>

#include "platform/PcmOutput.h"

namespace platform {

std::unique_ptr<PcmOutput> MakeSystemPcmOutput();

// The system's own sound system, which main's SystemSeams installs.
class SystemSoundSystem : public SoundSystem {
public:
    std::unique_ptr<PcmOutput> MakeOutput() override { return MakeSystemPcmOutput(); }
};

}  // namespace platform
