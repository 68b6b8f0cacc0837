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

// Nyní opened on the sample almanac in Prague, its clock standing at `at`.
struct ShownNow {
    explicit ShownNow(DateStamp at) : clock(at)
    {
        scratch.copyData();
        now.Start();
        now.ShowWindow();
    }
    app::NowWindow& window() { return now.Window(); }

    const TestWorld world;
    ScratchDir scratch;
    const zones::ScopedSystemZone zone{"Europe/Prague"};
    ClockOverride clock;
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
