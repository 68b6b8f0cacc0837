// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/place/PlaceInstall.h"

#include <QStringList>

namespace {

// Turns a place into one text note and back, so that an install can carry the change. PlaceNote
// writes the note, ApplyPlaceNote reads it and changes the settings, and RememberedPlaceMemory
// pairs that reader with a test for the sample.
constexpr auto kSampleNote = "sample";
constexpr auto kPlaceNote = "place";

}  // namespace

std::string PlaceNote(const std::optional<platform::Place>& place)
{
    if (!place)
        return kSampleNote;
    // ApplyPlaceNote reads these by index, so the order is fixed; 17 significant digits bring each
    // double back exactly.
    const QStringList fields{QString::fromLatin1(kPlaceNote),
                             place->name,
                             QString::number(place->latitude, 'g', 17),
                             QString::number(place->longitude, 'g', 17),
                             place->zone,
                             QString::number(place->year)};
    return fields.join(QLatin1Char('\n')).toStdString();
}

bool ApplyPlaceNote(const std::string& note)
{
    if (note.empty())  // an install that changes no place (the tool's)
        return true;
    if (note == kSampleNote) {
        platform::ForgetPlace();
        return true;
    }
    const QStringList fields = QString::fromStdString(note).split(QLatin1Char('\n'));
    // A line break inside the name would give seven fields, and the note is refused.
    if (fields.size() != 6 || fields[0] != QLatin1String(kPlaceNote))
        return false;
    platform::Place place;
    bool latitudeOk = false, longitudeOk = false, yearOk = false;
    place.name = fields[1];
    place.latitude = fields[2].toDouble(&latitudeOk);
    place.longitude = fields[3].toDouble(&longitudeOk);
    place.zone = fields[4];
    place.year = fields[5].toInt(&yearOk);
    // Checked before RememberPlace, so a refused note leaves the settings as they were.
    if (!latitudeOk || !longitudeOk || !yearOk)
        return false;
    platform::RememberPlace(place);
    return true;
}

PlaceMemory RememberedPlaceMemory()
{
    return {[] { return !platform::RememberedPlace().chosen; }, &ApplyPlaceNote};
}
