// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessagesLocale.h"

QLocale MessagesLocale()
{
    // The first variable with a value wins. QLocale gets it without the encoding: "cs_CZ.UTF-8"
    // becomes "cs_CZ".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return QLocale(value.section(QLatin1Char('.'), 0, 0));
    }
    return QLocale();
}
