// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The local calendar time of Windows: the C runtime's localtime_s.

#include "text/Clock.h"

std::tm LocalCalendarTime(std::time_t seconds)
{
    std::tm local{};
    localtime_s(&local, &seconds);
    return local;
}
