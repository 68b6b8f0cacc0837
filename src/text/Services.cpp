// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Services.h"

namespace {

Services& FirstServices()
{
    // Built when the slot is first read with no guard installed, then kept until the program ends.
    static Services first;
    return first;
}

}  // namespace

seam::Slot<Services>& ServicesSlot()
{
    static seam::Slot<Services> slot(&FirstServices);
    return slot;
}
