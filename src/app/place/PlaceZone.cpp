// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/place/PlaceZone.h"

#include "platform/Place.h"
#include "zones/TimeZones.h"

namespace app {

// Asks for the remembered place at each call and keeps no copy, so callers get the current choice.
std::string PlaceZoneId()
{
    const platform::Place place = platform::RememberedPlace();
    return place.chosen ? place.zone.toStdString() : zones::SystemZoneId();
}

}  // namespace app
