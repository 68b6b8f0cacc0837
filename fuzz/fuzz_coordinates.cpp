// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The coordinate parser of Místo and the almanac tool (ParseDegrees), and
// the Czech form of a coordinate (CzechDegrees).
//
// Input: one byte choosing latitude or longitude, the text after it.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "almanac/Coordinates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool latitude = input.ConsumeBool();
    const std::string text = input.ConsumeRemainingBytesAsString();
    const std::optional<double> degrees = almanac::ParseDegrees(text, latitude);
    if (!degrees)
        return 0;
    // A value is a place on the globe.
    FUZZ_CHECK(std::isfinite(*degrees));
    FUZZ_CHECK(std::fabs(*degrees) <= (latitude ? 90 : 180));
    const std::string czech = almanac::CzechDegrees(*degrees, latitude);
    FUZZ_CHECK(!czech.empty());
    // The decimal form of the value reads back as the same value.
    const std::optional<double> again = almanac::ParseDegrees(std::to_string(*degrees), latitude);
    FUZZ_CHECK(again && std::fabs(*again - *degrees) < 1e-5);
    return 0;
}
