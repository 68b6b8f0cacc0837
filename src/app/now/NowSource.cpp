// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/now/NowSource.h"
#include "app/place/PlaceZone.h"

#include <cmath>

#include "state/AlmanacDays.h"
#include "zones/TimeZones.h"

namespace app {

// Gathers what AnswerAt needs for one moment: AnswerAtStamp reads the almanac and splits the stamp
// into a query, and SummerClockOf adds the zone's clock changes. These span the neighbouring years
// too, so 2025 asks for 2024 to 2026.
SummerClock SummerClockOf(const std::string& id, int year)
{
    const zones::SummerChanges changes = zones::SummerChangesOf(id, year - 1, year + 1);
    SummerClock clock;
    clock.summerMinutesBefore = changes.summerMinutesBefore;
    for (const zones::SummerChanges::Change& change : changes.changes)
        clock.changes.push_back({change.standardMinute, change.summerMinutes});
    return clock;
}

NowAnswer AnswerAtStamp(DateStamp moment, int changes)
{
    const std::optional<std::vector<std::string>> almanac = ReadAlmanacLines();
    const DateParts date = DateFields(moment);
    const TimeParts time = TimeFields(moment);
    NowQuery query;
    // Points into the local `almanac`, which has to live until AnswerAt returns; null tells that
    // ReadAlmanacLines gave no lines.
    query.almanac = almanac ? &*almanac : nullptr;
    // What stands there when it is no regular file (a FIFO, a device) is named too.
    query.almanacPath = AlmanacPathText() + AlmanacKindText();
    query.year = date.year;
    query.month = date.month;
    query.day = date.day;
    query.minuteOfDay = time.hours * 60 + time.minutes;
    query.clock = SummerClockOf(PlaceZoneId(), date.year);
    query.changes = changes;
    return AnswerAt(query);
}

}  // namespace app
