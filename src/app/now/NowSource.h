// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the answer of what is in force now gets its inputs: the almanac at
// c:\dech\s.dat, the clock of the services, and the summer time of the
// place's zone (the remembered place's when the user chose one, else the
// system's).

#include <string>

#include "state/Now.h"
#include "text/Conversions.h"

namespace app {

// The summer-time changes of zone `id` around `year` (the year before to the
// year after), as the answer takes them.
SummerClock SummerClockOf(const std::string& id, int year);
// The answer at the local moment `moment` (whole minutes count), listing
// `changes` next changes.
NowAnswer AnswerAtStamp(DateStamp moment, int changes = 5);

}  // namespace app
