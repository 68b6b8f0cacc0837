// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/Seam.h"

// The system's time-zone database (Debian "tzdata"): the principal place of
// each zone from its tables, and the clock changes from the zone rules
// (QTimeZone). The one helper through which the almanac tool and the window
// read it; no time-zone rules of our own.
namespace zones {

// A zone's principal place as the tables give it.
struct ZoneCity {
    std::string id;         // "Europe/Prague"
    double latitude = 0;    // degrees, north positive
    double longitude = 0;   // degrees, east positive
    std::string comment;    // the table's comment column, often empty
    std::string countries;  // the ISO 3166 codes of the countries it serves: "CZ,SK"
};

// The folder of the tables: $TZDIR when set (as the C library reads it),
// else /usr/share/zoneinfo.
std::string DatabaseRoot();

// The zones of zone1970.tab below `root` (else zone.tab), followed by those
// of zone.tab that zone1970.tab leaves out (zones that were merged since 1970,
// such as Europe/Bratislava, keep their own place there); sorted by id.
// Empty when neither table can be read.
std::vector<ZoneCity> ReadCities(const std::string& root);

// The place of one zone, looked up as ReadCities lists them.
std::optional<ZoneCity> FindCity(const std::string& root, const std::string& id);

// One change of the clocks, dated by the clock before it.
struct ClockChange {
    int month = 0;
    int day = 0;
    int weekday = 0;       // 1 Monday ... 7 Sunday
    int shiftSeconds = 0;  // the offset after minus the offset before
};

// What the zone rules say about one year.
struct YearRules {
    bool known = false;                // false: no such zone in the rules
    int winterOffsetSeconds = 0;       // the lowest offset from UTC in force during the year
    std::vector<ClockChange> changes;  // in the order of the year
};

// The rules of zone `id` for `year` (1 to 9999).
YearRules RulesFor(const std::string& id, int year);

// The days to type for summer time: the day before each change, in whose
// night the table of that day sees the clocks change.
struct SummerDays {
    enum class Kind {
        None,          // no summer time in the year
        InYear,        // forward, then back within the year
        SpansNewYear,  // back, then forward: summer time from the year before into the next
        Irregular,     // other changes (a single one, more than two, or not by one hour)
    };
    Kind kind = Kind::None;
    int startDay = 0, startMonth = 0, startWeekday = 0;  // the day before the change forward
    int endDay = 0, endMonth = 0, endWeekday = 0;        // the day before the change back
};

// Summer days of a year from the rules (`changes` as RulesFor gives them, of `year`).
SummerDays SummerDaysOf(const YearRules& rules, int year);

// The day key of the almanac and of the summer-time fields: "28.3.".
std::string DayKey(int day, int month);

// The summer-time changes of a zone, as minutes of its standard time counted
// from 30.12.1899 (the day numbers of a DateStamp times 1440).
struct SummerChanges {
    bool known = false;  // false: no such zone; no summer time then
    int summerMinutesBefore = 0;
    struct Change {
        std::int64_t standardMinute = 0;  // the first minute of the new state
        int summerMinutes = 0;            // what the clock shows beyond standard time
    };
    std::vector<Change> changes;
};

// The changes of zone `id` from the start of `fromYear` to the end of `toYear`.
SummerChanges SummerChangesOf(const std::string& id, int fromYear, int toYear);

// Where the system's time zone comes from.
class SystemZoneSource {
public:
    virtual ~SystemZoneSource() = default;
    // The zone id ("Europe/Prague"); empty when unknown.
    virtual std::string ZoneId() = 0;
};

// The slot of the system-zone source in use: the system's own (QTimeZone)
// from the start.
seam::Slot<SystemZoneSource>& SystemZoneSlot();

// The system's time zone id ("Europe/Prague"); empty when unknown. Read from
// the source in use: the system's own unless a test has put another in with
// ScopedSystemZone.
std::string SystemZoneId();

// A system whose zone is always `id`.
class FixedSystemZone : public SystemZoneSource {
public:
    explicit FixedSystemZone(std::string id) : id_(std::move(id)) {}
    std::string ZoneId() override { return id_; }

private:
    std::string id_;
};

// Puts a system zone in use for the lifetime of the guard, then the one
// before. Guards nest; the inner one must end first.
class ScopedSystemZone {
public:
    // A system whose zone is `id`.
    explicit ScopedSystemZone(std::string id) : fixed_(std::move(id)), scoped_(SystemZoneSlot(), fixed_) {}
    // A system that asks `source` (not owned) every time.
    explicit ScopedSystemZone(SystemZoneSource& source) : fixed_({}), scoped_(SystemZoneSlot(), source) {}

private:
    FixedSystemZone fixed_;
    seam::Scoped<SystemZoneSource> scoped_;
};

}  // namespace zones
