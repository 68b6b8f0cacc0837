// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/MinuteTable.h"

#include "text/Conversions.h"
#include "text/TextOps.h"

// Steps a clock reading minute by minute, turning each reading into a text key that is looked up
// in both schedules.
std::string MinuteKeyOf(int hour, int minute) { return IntText(hour) + ":" + ZeroPadded(IntText(minute).substr(0, 2)); }

MinuteTable::MinuteTable(const HeldSchedules::Schedule& tattvas, const HeldSchedules::Schedule& planets, int hour,
                         int minute)
    : tattvas_(tattvas), planets_(planets)
{
    row_.hour = hour;
    row_.minute = minute;
}

const MinuteRow& MinuteTable::Next()
{
    // The first call skips the increment; only exactly 60 carries, so a start at minute 75 goes on
    // to 76.
    if (!first_ && ++row_.minute == 60) {
        ++row_.hour;
        row_.minute = 0;
    }
    first_ = false;
    // Done before the key is built, so 23:59 is followed by "0:00".
    if (row_.hour == 24)
        row_.hour = 0;
    row_.key = MinuteKeyOf(row_.hour, row_.minute);
    row_.tattvaLine = tattvas_.FirstLineOf(row_.key);
    row_.planetLine = planets_.FirstLineOf(row_.key);
    // The same row_ is overwritten by the next call.
    return row_;
}
