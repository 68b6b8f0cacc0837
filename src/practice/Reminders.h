// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The practice's reminders: a daily one at a chosen time, left out when the
// day has a session already, and notices a chosen number of minutes before
// the chosen tattvas and planetary hours begin. Worked out at a minute from
// the coming changes of Nyní's answer; what is due is shown by the notices
// Nyní has.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "state/Now.h"

namespace practice {

struct ReminderChoices {
    bool daily = false;
    int dailyMinute = 8 * 60;  // minute of the day, 0-1439
    unsigned tattvas = 0;      // a bit per Tattva (1 << Tattva::Akasa, ...)
    unsigned planets = 0;      // a bit per Planet
    enum class Hours { Both, Day, Night } hours = Hours::Both;
    int ahead = 5;        // minutes before the change, 0-30
    int goalMinutes = 0;  // a day's goal; 0: none
    bool Any() const { return daily || tattvas != 0 || planets != 0; }
    friend bool operator==(const ReminderChoices&, const ReminderChoices&) = default;
};

// The choices as the settings keep them, and back: kReminderValueCount
// numbers, in the order of the members above (`daily` 0 or 1, `hours` 0-2).
// Values of another count give the defaults.
inline constexpr std::size_t kReminderValueCount = 7;
ReminderChoices ReminderChoicesFromSettings(const std::vector<int>& values);
std::vector<int> ReminderChoicesToSettings(const ReminderChoices& choices);

struct Reminder {
    std::string title, text;  // UTF-8
    friend bool operator==(const Reminder&, const Reminder&) = default;
};

// What is due at the minute `now` (the zone's standard minute; the clock
// shows `minuteOfDay`): the daily reminder at its minute unless
// `dayHasSession`, and a notice for each chosen change that begins `ahead`
// minutes later among `next`.
std::vector<Reminder> RemindersAt(const ReminderChoices& choices, StandardMinute now, int minuteOfDay,
                                  bool dayHasSession, const std::vector<NowChange>& next);

}  // namespace practice
