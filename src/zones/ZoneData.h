// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the zone tables and the city list are read from: the system's own
// files on Linux (tzdata, libgweather-4-common; ZoneDataPosix.cpp); on
// Windows copies of them made at build time and installed with the program
// in <program folder>/../share/ombrava (ZoneDataWindows.cpp).

#include <QString>

#include <string>

namespace zones {

// The folder whose files name the zones the program knows (one file per
// zone id, as tzdata's); on Linux also the one Qt reads the rules from.
std::string ZoneRulesRoot();
// The folder of zone1970.tab and zone.tab: $TZDIR, else the above.
std::string ZoneTablesRoot();
// libgweather's Locations.xml and its Czech names (a gettext catalogue).
QString CityListFile();
QString CzechCityNamesFile();

}  // namespace zones
