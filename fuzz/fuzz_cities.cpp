// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The city list reader: Locations.xml and its Czech catalogue (.mo), damaged,
// read by PackageCitySource and searched.
//
// Input: a catalogue of up to 64 KB first (its length in two bytes), the
// list's bytes after it.

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "zones/Cities.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& folder = fuzz::ScratchFolder();
    FuzzedDataProvider input(data, size);
    const std::string catalogue = input.ConsumeBytesAsString(input.ConsumeIntegral<std::uint16_t>());
    const std::string list = input.ConsumeRemainingBytesAsString();
    fuzz::WriteFile("Locations.xml", list);
    fuzz::WriteFile("cs.mo", catalogue);
    // A zone table of two places, for the cities without a zone.
    fuzz::WriteFile("zone1970.tab", "CZ,SK\t+5005+01426\tEurope/Prague\nAT\t+4813+01620\tEurope/Vienna\n");

    zones::PackageCitySource source(QString::fromStdString((folder / "Locations.xml").string()),
                                    QString::fromStdString((folder / "cs.mo").string()), folder.string());
    const std::vector<zones::City>& cities = source.Cities();
    // Read once: the same list again, and every city placed on the globe.
    FUZZ_CHECK(&source.Cities() == &cities);
    for (const zones::City& city : cities) {
        FUZZ_CHECK(!city.englishName.isEmpty());
        FUZZ_CHECK(std::isfinite(city.latitude) && std::fabs(city.latitude) <= 90);
        FUZZ_CHECK(std::isfinite(city.longitude) && std::fabs(city.longitude) <= 180);
    }
    // The zone table's two principal places are there, or cities of their names.
    FUZZ_CHECK(cities.size() >= 2);
    const std::size_t limit = 5;
    for (const char* text : {"a", "pra", "europe/", "ø"})
        FUZZ_CHECK(zones::FindCities(cities, QString::fromUtf8(text), limit).size() <= limit);
    // A city is found by its own name.
    const QString& name = cities.front().name;
    if (name == name.simplified() && !zones::Folded(name).isEmpty())
        FUZZ_CHECK(!zones::FindCities(cities, name, limit).empty());
    return 0;
}
