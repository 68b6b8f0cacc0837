// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// PulseAudio as the cues' sound system.

#include <memory>

#include "platform/PcmOutput.h"

namespace platform {

// Streams through PulseAudio's client library, each on a main loop of its
// own run by the writing thread. Making it costs nothing: the library
// (libpulse.so.0) is loaded at the first Open, so a program
// that never plays a cue never loads it; without the library or a server,
// Open says NoServer.
std::unique_ptr<PcmOutput> MakePulseOutput();

}  // namespace platform
