// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice/Reminders.h"

#include <algorithm>

#include "text/Cp1250.h"

namespace practice {

namespace {

// Turns stored setting values into reminder choices and back, and works out which reminders are
// due at a given minute. RemindersAt tests the daily reminder, then each coming change against the
// tattva and planet masks, with HourWanted deciding on planetary hours. Nothing is remembered
// between calls and times are compared for equality, so a caller should ask once for each minute.
std::string Ahead(int minutes) { return minutes == 0 ? std::string("Nyní") : "Za " + std::to_string(minutes) + " min"; }

bool HourWanted(const ReminderChoices& c, const NowChange& change)
{
    // Bit n of the mask stands for the planet with value n, so a mask of 5 wants values 0 and 2.
    if (!change.planet || (c.planets & (1U << static_cast<unsigned>(*change.planet))) == 0)
        return false;
    // Unless both are wanted, the two sides must agree: Night with a night hour, or the other
    // choice with a day hour.
    return c.hours == ReminderChoices::Hours::Both || (c.hours == ReminderChoices::Hours::Night) == change.night;
}

}  // namespace

ReminderChoices ReminderChoicesFromSettings(const std::vector<int>& v)
{
    ReminderChoices c;
    // A list of another length gives the default choices as a whole, not a partly filled mix.
    if (v.size() != kReminderValueCount)
        return c;
    c.daily = v[0] != 0;
    // 1439 is 23:59, the last minute of a day (24 * 60 - 1).
    c.dailyMinute = std::clamp(v[1], 0, 1439);
    // 31 sets the lowest five bits, and 127 below the lowest seven. Clamping before the casts
    // keeps negative values from turning into huge masks.
    c.tattvas = static_cast<unsigned>(std::clamp(v[2], 0, 31));
    c.planets = static_cast<unsigned>(std::clamp(v[3], 0, 127));
    c.hours = static_cast<ReminderChoices::Hours>(std::clamp(v[4], 0, 2));
    c.ahead = std::clamp(v[5], 0, 30);
    c.goalMinutes = std::clamp(v[6], 0, 600);
    return c;
}

std::vector<int> ReminderChoicesToSettings(const ReminderChoices& c)
{
    // The order must match the indexes read in ReminderChoicesFromSettings.
    return {c.daily ? 1 : 0,
            c.dailyMinute,
            static_cast<int>(c.tattvas),
            static_cast<int>(c.planets),
            static_cast<int>(c.hours),
            c.ahead,
            c.goalMinutes};
}

std::vector<Reminder> RemindersAt(const ReminderChoices& c, StandardMinute now, int minuteOfDay, bool dayHasSession,
                                  const std::vector<NowChange>& next)
{
    std::vector<Reminder> due;
    if (c.daily && minuteOfDay == c.dailyMinute && !dayHasSession)
        due.push_back({"Praxe", "Čas na dechové cvičení: dnes ještě žádné nebylo."});
    for (const NowChange& change : next) {
        // Due exactly c.ahead minutes early: a change at minute 1000 with 10 ahead is reported at
        // 990.
        if (change.at - c.ahead != now)
            continue;
        if (change.tattva && (c.tattvas & (1U << static_cast<unsigned>(*change.tattva))) != 0)
            due.push_back(
                {Ahead(c.ahead) + " tatva " + ToUtf8(TattvaName(*change.tattva)),
                 "Tatva " + ToUtf8(TattvaName(*change.tattva)) + " od " + change.time + ": čas na dechové cvičení."});
        // Tested apart from the tattva, so one change can give two reminders.
        if (HourWanted(c, change))
            due.push_back({Ahead(c.ahead) + " planetární hodina " + ToUtf8(PlanetName(*change.planet)),
                           ToUtf8(PlanetName(*change.planet)) + ", " + std::to_string(change.hourNumber) + ". " +
                               (change.night ? "noční" : "denní") + " hodina od " + change.time +
                               ": čas na dechové cvičení."});
    }
    return due;
}

}  // namespace practice
