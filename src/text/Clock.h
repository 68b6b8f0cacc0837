// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Conversions.h"

// The current local date and time, to the millisecond, read from the clock of
// the installed services (tests install a fixed or stepping one).
DateStamp CurrentStamp();

// The system's local time as a stamp.
DateStamp SystemStamp();
