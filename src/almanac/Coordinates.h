// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

// Latitudes and longitudes as people type them.
namespace almanac {

// Decimal degrees from a text (UTF-8): "49.1951", "49,1951", "-16.6", in
// degrees and minutes "49 12", "49°12'", "49° 11,7′", each optionally followed
// by its side: "N", "E", "W" or the Czech "j", "v", "z" (south and west make
// the value negative; "S" is not taken, as it is south in English and north,
// "severní", in Czech). Empty when the text is none of these or lies outside
// -90..90 (`latitude`) or -180..180.
std::optional<double> ParseDegrees(std::string_view text, bool latitude);

// A coordinate as the dialog and the tool show it: "49,1951° s. š.", "16,6068° v. d."
// (Czech) with a decimal comma and four decimals.
std::string CzechDegrees(double degrees, bool latitude);

}  // namespace almanac
