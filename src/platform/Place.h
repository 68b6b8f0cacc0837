// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The user's place: where the almanac at c:\dech\s.dat was made for, and for
// which year. It is remembered with the other choices; until the user chooses
// one, the place is the bundled sample (Prague, 2024), marked as not chosen.

#include <QString>

namespace platform {

struct Place {
    QString name;          // as the user knows it ("Praha", "Brno")
    double latitude = 0;   // decimal degrees, north positive
    double longitude = 0;  // decimal degrees, east positive
    QString zone;          // IANA time-zone id ("Europe/Prague")
    int year = 0;          // the year the almanac was made for
    bool chosen = false;   // false: the bundled sample, never chosen by the user
};

// The sample the program ships: Praha, 50.0755 N 14.4378 E, Europe/Prague, 2024.
Place SamplePlace();

// The remembered place, or the sample when none was chosen (or the stored one
// is incomplete: no name, no zone, a year outside 1900-2200, coordinates out
// of range).
Place RememberedPlace();

// Remembers `place` as chosen (its `chosen` flag is ignored and stored as
// true), every key in one write of the settings file.
void RememberPlace(const Place& place);

// Forgets the chosen place, in one write: the place is the sample again.
void ForgetPlace();

// The place and the almanac's year in one short line: "Praha · almanach 2024".
QString PlaceCaption(const Place& place);

// One line when tables of `year` are asked of the almanac of another year,
// whose sunrises and sunsets then may be a minute or two off: "almanach je
// na rok 2024, ne na rok 2031; …". Empty when the years agree.
QString OtherYearNote(const Place& place, int year);

}  // namespace platform
