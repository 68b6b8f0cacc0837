// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows has no tz database files and no libgweather: the build copies
// Debian's (zoneinfo without posix/ and right/, Locations.xml and the Czech
// catalogue) to share/ombrava beside the program's folder, in the build tree
// as in the installed one. Qt takes the zones' rules from Windows itself.

#include <windows.h>

#include <QDir>
#include <QString>

#include <array>
#include <cstdlib>

#include "ZoneData.h"

namespace zones {

namespace {

// <folder of this program>/../share/ombrava
QString DataFolder()
{
    std::array<wchar_t, 32768> path{};
    const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    const QString program = QDir::fromNativeSeparators(QString::fromWCharArray(path.data(), int(size)));
    return QDir::cleanPath(program.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/../share/ombrava"));
}

}  // namespace

std::string ZoneRulesRoot() { return (DataFolder() + QStringLiteral("/zoneinfo")).toStdString(); }

std::string ZoneTablesRoot()
{
    const QString dir = qEnvironmentVariable("TZDIR");
    return dir.isEmpty() ? ZoneRulesRoot() : dir.toStdString();
}

QString CityListFile() { return DataFolder() + QStringLiteral("/gweather/Locations.xml"); }

QString CzechCityNamesFile() { return DataFolder() + QStringLiteral("/gweather/libgweather-4.0-locations.mo"); }

}  // namespace zones
