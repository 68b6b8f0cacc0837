// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "almanac/AlmanacMaker.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "text/Conversions.h"
#include "zones/TimeZones.h"

namespace almanac {
namespace {

// A day that refuses the almanac, thrown out of the loop over the year.
struct Refused {
    Refusal refusal;
};

// Rounds the unrounded event of a day to whole minutes after midnight.
int EventMinutes(int day, int month, bool rise, const std::optional<double>& minutes, solar::Missing why)
{
    // The refusal carries the reason given by the solar calculation, which MissingText words
    // later.
    if (!minutes)
        throw Refused{{day, month, Refusal::Why::NoEvent, rise, why, 0, 0}};
    // Halves round up: 425.5 becomes 426, and 425.4 becomes 425.
    const int rounded = static_cast<int>(std::floor(*minutes + 0.5));
    // From 1439.5 on the result would be 1440, which would read 24.00 and is no time of this day.
    if (rounded >= 24 * 60)
        throw Refused{{day, month, Refusal::Why::RoundsToMidnight, rise, solar::Missing::None, 0, 0}};
    return rounded;
}

// The record of one day; refused unless the sunset comes after the sunrise,
// which an offset far from the place's solar time turns around.
Record MakeRecord(int day, int month, const solar::DayEvents& events)
{
    // The sunrise comes first, so on a day without either event the refusal names the sunrise.
    const int rise = EventMinutes(day, month, true, events.sunrise, events.sunriseMissing);
    const int set = EventMinutes(day, month, false, events.sunset, events.sunsetMissing);
    // The rounded minutes are compared, since these are what the file holds; two events that round
    // to the same minute are refused too.
    if (set <= rise)
        throw Refused{{day, month, Refusal::Why::SetNotAfterRise, false, solar::Missing::None, rise, set}};
    return {day, month, rise, set};
}

// 29.2. of a year without it: the mean of the unrounded times of 28.2. and 1.3.
solar::DayEvents MeanLeapDay(const solar::Place& place, int year)
{
    // The result stays unrounded and goes through MakeRecord like any other day. Events at 410.5
    // and 409.5 give 410.0; rounding them first would give 411 and 410, whose mean rounds to 411.
    const solar::DayEvents before = solar::SunEvents(place, EncodeDate(year, 2, 28));
    const solar::DayEvents after = solar::SunEvents(place, EncodeDate(year, 3, 1));
    const auto mean = [](const std::optional<double>& a, const std::optional<double>& b) {
        // One missing neighbour is enough to leave the mean empty, and then the whole year is
        // refused.
        return a && b ? std::optional<double>((*a + *b) / 2.0) : std::nullopt;
    };
    // The reason from 28.2. takes precedence over that from 1.3.
    const auto why = [](solar::Missing a, solar::Missing b) { return a != solar::Missing::None ? a : b; };
    solar::DayEvents events;
    events.sunrise = mean(before.sunrise, after.sunrise);
    events.sunset = mean(before.sunset, after.sunset);
    events.sunriseMissing = why(before.sunriseMissing, after.sunriseMissing);
    events.sunsetMissing = why(before.sunsetMissing, after.sunsetMissing);
    return events;
}

std::string MissingText(bool rise, solar::Missing why)
{
    // Gives the sentence without its day, which RefusalText puts in front.
    const std::string event = rise ? "sunrise" : "sunset";
    switch (why) {
    case solar::Missing::PolarDay: return "there is no " + event + " (polar day: the Sun stays above the horizon)";
    case solar::Missing::PolarNight: return "there is no " + event + " (polar night: the Sun stays below the horizon)";
    case solar::Missing::OtherDay:
        return "there is no " + event + " by the clock (it falls into the day before or after)";
    case solar::Missing::None: break;
    }
    return "there is no " + event;
}

// "UTC+1", "UTC-3:30", "UTC+5:45".
std::string OffsetText(double hours)
{
    // Hours become whole minutes before the sign is split off: -3.5 gives -210, then 210, and so
    // "UTC-3:30". Taking the sign from the total also keeps it for -0.5, which reads "UTC-0:30".
    const int minutes = static_cast<int>(std::lround(hours * 60.0));
    const int whole = std::abs(minutes);
    std::string text = std::string("UTC") + (minutes < 0 ? "-" : "+") + IntText(whole / 60);
    // Full hours show no minutes, and below ten a zero is added, as in ":05".
    if (whole % 60 != 0)
        text += (whole % 60 < 10 ? ":0" : ":") + IntText(whole % 60);
    return text;
}

std::string DegreesText(double degrees)
{
    // %g keeps six significant digits and drops trailing zeros, so 14.50 reads 14.5.
    char text[32];
    std::snprintf(text, sizeof text, "%g", degrees);
    return text;
}

}  // namespace

// For example, 425 splits into 7 and 5 and reads "7.05".
std::string TimeText(int minutes) { return AlmanacTimeText(minutes / 60, minutes % 60); }

Almanac Compute(const Site& site)
{
    const solar::Place place{site.latitude, site.longitude, site.utcOffsetHours};
    Almanac almanac;
    // The exception leaves both loops at once and is caught in this function, so callers see a
    // refusal only in the result.
    try {
        // The days are computed in calendar order, so the refusal reported is the earliest of the
        // year.
        for (int month = 1; month <= 12; ++month) {
            // A leap year reaches 29 by itself; in other years the mean record follows 28.2., so
            // either way there are 366 records.
            for (int day = 1; day <= DaysInMonth(site.year, month); ++day)
                almanac.records.push_back(
                    MakeRecord(day, month, solar::SunEvents(place, EncodeDate(site.year, month, day))));
            // The record 29.2. is always present.
            if (month == 2 && !IsLeapYear(site.year))
                almanac.records.push_back(MakeRecord(29, 2, MeanLeapDay(place, site.year)));
        }
    } catch (const Refused& refused) {
        // Drops the days before the refused one, so that a caller cannot write part of a year.
        almanac.records.clear();
        almanac.refusal = refused.refusal;
    }
    return almanac;
}

std::string FileBytes(const std::vector<Record>& records)
{
    std::string bytes;
    for (const Record& r : records)
        bytes += zones::DayKey(r.day, r.month) + "\r\n" + TimeText(r.sunrise) + "\r\n" + TimeText(r.sunset) + "\r\n";
    return bytes;
}

std::string RefusalText(const Refusal& refusal, const Site& site)
{
    const std::string key = zones::DayKey(refusal.day, refusal.month);
    const std::string event = refusal.sunrise ? "sunrise" : "sunset";
    switch (refusal.why) {
    case Refusal::Why::NoEvent: return "on " + key + " " + MissingText(refusal.sunrise, refusal.missing);
    case Refusal::Why::RoundsToMidnight:
        return "on " + key + " the " + event + " falls in the last half minute of the day and rounds to 24.00";
    // Leaves the switch for the sentence below, which needs both times and the site.
    case Refusal::Why::SetNotAfterRise: break;
    }
    // The Sun's time shifts by one hour for every 15 degrees, so a longitude of 14.4 gives 0.96,
    // rounded to 1 and shown as UTC+1 beside the offset the user chose.
    return "on " + key + " the sunset (" + TimeText(refusal.setMinutes) + ") is not after the sunrise (" +
           TimeText(refusal.riseMinutes) + "); the offset " + OffsetText(site.utcOffsetHours) +
           " probably does not fit the longitude " + DegreesText(site.longitude) + " (whose solar time is about " +
           OffsetText(std::round(site.longitude / 15.0)) + ")";
}

std::string CzechRefusalText(const Refusal& refusal)
{
    const std::string day = "dne " + zones::DayKey(refusal.day, refusal.month);
    switch (refusal.why) {
    case Refusal::Why::NoEvent:
        // The polar cases go by the reason and not by the event: EventMinutes reports the sunrise
        // first even in a polar day, yet the sentence has to say that the Sun does not set.
        if (refusal.missing == solar::Missing::PolarDay)
            return day + " Slunce nezapadá (polární den)";
        if (refusal.missing == solar::Missing::PolarNight)
            return day + " Slunce nevychází (polární noc)";
        return day + " připadá " + (refusal.sunrise ? "východ" : "západ") + " Slunce podle hodin do sousedního dne";
    case Refusal::Why::RoundsToMidnight:
        return day + " " + (refusal.sunrise ? "vychází" : "zapadá") + " Slunce až o půlnoci (24.00)";
    case Refusal::Why::SetNotAfterRise: break;
    }
    // Without the site at hand, this sentence names neither the offset nor the longitude.
    return day + " by západ Slunce (" + TimeText(refusal.setMinutes) + ") nebyl po východu (" +
           TimeText(refusal.riseMinutes) + "); časové pásmo neodpovídá zeměpisné délce";
}

}  // namespace almanac
