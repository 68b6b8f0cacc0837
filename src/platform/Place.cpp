// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Place.h"

#include "platform/Settings.h"

namespace platform {

// Supplies the place and almanac year in use, and keeps the user's choice in the settings as five
// keys handled as a group. RememberedPlace reads them and falls back to SamplePlace unless the set
// is complete; `chosen` tells the caller which of the two it got. RememberPlace and ForgetPlace
// write or remove the five in a single call. The last two functions only turn a place into Czech
// text.
Place SamplePlace()
{
    return {QStringLiteral("Praha"), 50.0755, 14.4378, QStringLiteral("Europe/Prague"), 2024, false};
}

Place RememberedPlace()
{
    const Settings& stored = AppSettings();
    Place place;
    place.name = stored.Get(settings::kPlaceName);
    place.zone = stored.Get(settings::kPlaceZone);
    place.year = stored.Get(settings::kPlaceYear);
    const std::optional<double> latitude = stored.Get(settings::kPlaceLatitude);
    const std::optional<double> longitude = stored.Get(settings::kPlaceLongitude);
    // A year equal to the key's fallback counts as not stored. The coordinates are tested for
    // presence, not value, so 0 degrees is accepted.
    const bool complete = !place.name.isEmpty() && !place.zone.isEmpty() &&
                          place.year != settings::kPlaceYear.fallback && latitude && longitude;
    // One missing key discards the rest, so a stored name never appears with the sample's
    // coordinates.
    if (!complete)
        return SamplePlace();
    place.latitude = *latitude;
    place.longitude = *longitude;
    place.chosen = true;
    return place;
}

// `chosen` is not stored; RememberedPlace sets it again when it finds the set complete.
void RememberPlace(const Place& place)
{
    // One write of the settings file, so that no reader ever sees one key of
    // the new place beside another of the old.
    AppSettings().SetValues({{settings::kPlaceName, place.name},
                             {settings::kPlaceLatitude, place.latitude},
                             {settings::kPlaceLongitude, place.longitude},
                             {settings::kPlaceZone, place.zone},
                             {settings::kPlaceYear, place.year}});
}

void ForgetPlace()
{
    AppSettings().SetValues({SettingValue::Removed(settings::kPlaceName),
                             SettingValue::Removed(settings::kPlaceLatitude),
                             SettingValue::Removed(settings::kPlaceLongitude),
                             SettingValue::Removed(settings::kPlaceZone), SettingValue::Removed(settings::kPlaceYear)});
}

QString PlaceCaption(const Place& place) { return QStringLiteral("%1 · almanach %2").arg(place.name).arg(place.year); }

QString OtherYearNote(const Place& place, int year)
{
    if (year == place.year)
        return {};
    return QStringLiteral("almanach je na rok %1, ne na rok %2; východ a západ slunce se mohou o minutu či dvě lišit")
        .arg(place.year)
        .arg(year);
}

}  // namespace platform
