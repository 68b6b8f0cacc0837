// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ZoneData.h"

#include <cstdlib>

namespace zones {

// Where Qt 6.4 reads the zone rules from, whatever $TZDIR says.
std::string ZoneRulesRoot() { return "/usr/share/zoneinfo"; }

std::string ZoneTablesRoot()
{
    if (const char* dir = std::getenv("TZDIR"); dir && *dir)
        return dir;
    return "/usr/share/zoneinfo";
}

QString CityListFile() { return QStringLiteral("/usr/share/libgweather-4/Locations.xml"); }

QString CzechCityNamesFile() { return QStringLiteral("/usr/share/locale/cs/LC_MESSAGES/libgweather-4.0-locations.mo"); }

}  // namespace zones
