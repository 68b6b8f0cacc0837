// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TestSupport.h"
#include "TestWorld.h"
#include "app/now/NowCompanion.h"
#include "app/now/NowWindow.h"
#include "zones/Cities.h"
#include "zones/TimeZones.h"

// A known world on the sample almanac (in a scratch folder and at c:\dech),
// in Prague, its clock standing at `at`; for every test function of a class:
//     std::optional<SampleInPrague> sample_;
//     void init() { sample_.emplace(At(14, 37)); }
//     void cleanup() { sample_.reset(); }
struct SampleInPrague {
    explicit SampleInPrague(DateStamp at) : clock(at) { scratch.copyData(); }

    TestWorld world;
    ScratchDir scratch;
    const zones::ScopedSystemZone zone{"Europe/Prague"};
    ClockOverride clock;
};

// Nyní opened on the sample almanac in Prague, its clock standing at `at`.
struct ShownNow : SampleInPrague {
    explicit ShownNow(DateStamp at) : SampleInPrague(at)
    {
        now.Start();
        now.ShowWindow();
    }
    app::NowWindow& window() { return now.Window(); }

    app::NowCompanion now{nullptr};
};

// A city list with no city, for Místo opened without a search.
class NoCities : public zones::CitySource {
public:
    const std::vector<zones::City>& Cities() override { return cities_; }
    QString Problem() const override { return {}; }

private:
    std::vector<zones::City> cities_;
};

// A known world on the sample data in a scratch folder, with no city list:
// Místo opened without a search.
struct SampleWithoutCities {
    SampleWithoutCities() { scratch.copyData(); }

    const TestWorld world;
    ScratchDir scratch;
    NoCities none;
    const zones::ScopedCitySource cities{none};
};
