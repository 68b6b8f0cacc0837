// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// PulseAudio's simple API as the cues' sound system.

#include <memory>

#include "platform/PcmOutput.h"

namespace platform {

// Streams through PulseAudio's simple API. Making it costs nothing: the
// library (libpulse-simple.so.0) is loaded at the first Open, so a program
// that never plays a cue never loads it; without the library or a server,
// Open says NoServer.
std::unique_ptr<PcmOutput> MakePulseOutput();

}  // namespace platform
