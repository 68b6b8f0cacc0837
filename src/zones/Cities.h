// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Cities to choose a place from: libgweather's list of cities (Debian
// "libgweather-4-common": Locations.xml with its Czech names from the cs
// translations) and the principal places of the time-zone tables, read at
// run time through a seam that tests replace.

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "zones/TimeZones.h"

namespace zones {

// One city with its time zone.
struct City {
    QString name;          // as Czech users know it ("Praha"); the English name when untranslated
    QString englishName;   // as the data names it ("Prague")
    QString country;       // the country's name, in Czech where translated
    QString countryCode;   // ISO 3166 ("CZ")
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, east positive
    std::string zone;      // IANA time-zone id ("Europe/Prague")
};

// Where the cities come from.
class CitySource {
public:
    virtual ~CitySource() = default;
    // Every city, the same list on every call; empty when no data is installed.
    virtual const std::vector<City>& Cities() = 0;
    // Why the list is empty or short (a missing file), for a message; empty when all was read.
    virtual QString Problem() const = 0;
};

// The installed packages: libgweather's Locations.xml and its Czech catalogue,
// and the time-zone tables below `zoneRoot`; read once, on first use.
class PackageCitySource : public CitySource {
public:
    PackageCitySource(QString locationsFile, QString czechCatalogue, std::string zoneRoot);
    const std::vector<City>& Cities() override;
    QString Problem() const override { return problem_; }

    // Debian's places: /usr/share/libgweather-4/Locations.xml,
    // /usr/share/locale/cs/LC_MESSAGES/libgweather-4.0-locations.mo, DatabaseRoot();
    // $OMBRAVA_CITY_LIST and $OMBRAVA_CITY_CATALOGUE name others (tests).
    // A list or catalogue over 64 MB, a list nested deeper than 32 elements
    // or a catalogue whose tables point outside it is damaged: Problem() says so.
    static std::unique_ptr<PackageCitySource> Installed();

private:
    QString locationsFile_;
    QString czechCatalogue_;
    std::string zoneRoot_;
    bool read_ = false;
    std::vector<City> cities_;
    QString problem_;
};

// The slot of the city source in use: the installed packages from the start.
seam::Slot<CitySource>& CitySourceSlot();
// The source in use: the installed packages unless a test has put another in.
inline CitySource& CurrentCitySource() { return *CitySourceSlot(); }

// Puts `source` (not owned) in use for the lifetime of the guard, then the one before.
class ScopedCitySource : public seam::Scoped<CitySource> {
public:
    explicit ScopedCitySource(CitySource& source) : Scoped(CitySourceSlot(), source) {}
};

// Lower case without diacritics, for matching: "Plzeň" -> "plzen", "Ø" -> "o".
QString Folded(const QString& text);

// The cities whose Czech or English name contains `text` (diacritics and
// case ignored), or whose zone id does when `text` holds a "/"; best first:
// whole-name matches, then names that begin with it, then the rest; at most `limit`.
std::vector<City> FindCities(const std::vector<City>& cities, const QString& text, std::size_t limit);

// The zone of a place of `countryCode` at the coordinates: the zone of the
// nearest principal place of that country in `zoneCities` (ReadCities), or of
// any country when none serves it; empty when `zoneCities` is empty.
std::string NearestZone(const std::vector<ZoneCity>& zoneCities, const QString& countryCode, double latitude,
                        double longitude);

}  // namespace zones
