// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/Services.h"

Services& CurrentServices()
{
    static Services services;
    return services;
}
