// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Place.h"

#include "platform/Settings.h"

namespace platform {

namespace {

const QString kName = QStringLiteral("place/name");
const QString kLatitude = QStringLiteral("place/latitude");
const QString kLongitude = QStringLiteral("place/longitude");
const QString kZone = QStringLiteral("place/zone");
const QString kYear = QStringLiteral("place/year");

}  // namespace

Place SamplePlace()
{
    return {QStringLiteral("Praha"), 50.0755, 14.4378, QStringLiteral("Europe/Prague"), 2024, false};
}

Place RememberedPlace()
{
    const Settings& settings = AppSettings();
    Place place;
    place.name = settings.String(kName);
    place.zone = settings.String(kZone);
    place.year = settings.Int(kYear, 0, 1900, 2200);
    bool latitudeOk = false;
    bool longitudeOk = false;
    place.latitude = settings.Double(kLatitude, &latitudeOk);
    place.longitude = settings.Double(kLongitude, &longitudeOk);
    const bool complete = !place.name.isEmpty() && !place.zone.isEmpty() && place.year != 0 && latitudeOk &&
                          longitudeOk && place.latitude >= -90 && place.latitude <= 90 && place.longitude >= -180 &&
                          place.longitude <= 180;
    if (!complete)
        return SamplePlace();
    place.chosen = true;
    return place;
}

void RememberPlace(const Place& place)
{
    // One write of the settings file, so that no reader ever sees one key of
    // the new place beside another of the old.
    AppSettings().SetValues({{kName, place.name},
                             {kLatitude, place.latitude},
                             {kLongitude, place.longitude},
                             {kZone, place.zone},
                             {kYear, place.year}});
}

void ForgetPlace()
{
    AppSettings().SetValues({{kName, QVariant()},
                             {kLatitude, QVariant()},
                             {kLongitude, QVariant()},
                             {kZone, QVariant()},
                             {kYear, QVariant()}});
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
