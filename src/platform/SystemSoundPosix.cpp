// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SystemSound.h"

#include "platform/PulseOutput.h"

namespace platform {

std::unique_ptr<PcmOutput> MakeSystemPcmOutput() { return MakePulseOutput(); }

}  // namespace platform
