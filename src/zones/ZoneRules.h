// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The rules of one zone, as the zone functions of TimeZones.h read them:
// Qt's QTimeZone on Linux, which reads the system's tz database
// (ZoneRulesPosix.cpp); on Windows the tz database's own files installed with
// the program, read here (ZoneRulesWindows.cpp), since Windows' zones are not
// the tz database's. Times are seconds since 1.1.1970 UTC.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zones {

struct ZoneTransition {
    std::int64_t atUtc = 0;
    int offsetSeconds = 0;          // from UTC, after the change
    int standardOffsetSeconds = 0;  // the part that is not summer time
};

class ZoneRules {
public:
    virtual ~ZoneRules() = default;
    virtual int OffsetAt(std::int64_t utc) = 0;
    virtual int SummerOffsetAt(std::int64_t utc) = 0;
    // The UTC time of a local wall-clock time (seconds since 1.1.1970 local).
    virtual std::int64_t UtcOf(std::int64_t local) = 0;
    // The changes from `fromUtc` to `toUtc`, both included.
    virtual std::vector<ZoneTransition> Between(std::int64_t fromUtc, std::int64_t toUtc) = 0;
};

// The rules of a zone of the database (`id` already checked as one of its
// files); nothing when they cannot be read.
std::unique_ptr<ZoneRules> LoadZoneRules(const std::string& id);

}  // namespace zones
