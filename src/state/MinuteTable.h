// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The minute table of a day: from its first minute, one row a minute, each
// with its minute key and the schedule lines that begin at that minute. The
// day files and "t2.txt" (Nacti_cas) are written from it, and what is in force
// at a moment (Nyní, --now, the day picture) is read from it.

#include <cstddef>
#include <optional>
#include <string>

#include "state/ScheduleLookup.h"

// The rows of "t2.txt" and of a day file before its compression.
constexpr int MinuteTableRows = 1435;

// The minute key of a reading of the table's clock: the hour without a
// leading zero, ":", the minute as two digits ("7:05", "13:45", "0:00"). A
// minute of 100 or more (a sunrise minute past 59 in the almanac never wraps)
// keeps its first two digits: 100 gives "10".
std::string MinuteKeyOf(int hour, int minute);

// One row of the table.
struct MinuteRow {
    int hour = 0;
    int minute = 0;
    std::string key;
    // The lines of the tattva and the planetary-hour schedule that begin at
    // this minute (none: the row before stays in force).
    std::optional<std::size_t> tattvaLine;
    std::optional<std::size_t> planetLine;
};

// The rows one after another. The first row is the minute given; each later
// one is a minute after the row before (a minute of 60 carries into the hour),
// and an hour of 24 becomes 0.
class MinuteTable {
public:
    MinuteTable(const HeldSchedules::Schedule& tattvas, const HeldSchedules::Schedule& planets, int hour, int minute);

    // The next row: the first one at the first call.
    const MinuteRow& Next();

private:
    const HeldSchedules::Schedule& tattvas_;
    const HeldSchedules::Schedule& planets_;
    MinuteRow row_;
    bool first_ = true;
};
