// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The zone whose clocks the tables, Nyní and the summer-time hints follow.

#include <string>

namespace app {

// The chosen place's zone, else the system's.
std::string PlaceZoneId();

}  // namespace app
