// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The almanac as lines in memory: read once, looked up by day key without
// messages or shared state, by the rules of FindAlmanacDay.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The three time texts of one day, as FindAlmanacDay leaves them.
struct AlmanacDay {
    std::string sunrise, sunset, nextSunrise;
};

// Why a day has no AlmanacDay.
enum class AlmanacMiss { None, NoDay, BadTimes };

// The record whose key line equals `key` ("28.3."), with the next record's
// sunrise (for 31.12.: that of 1.1. when the file begins with it). A record
// whose three times do not all have the almanac's form, or are no time of
// the day (an hour over 23, a minute over 59), is refused (BadTimes).
// `badText` takes the first refused time text.
std::optional<AlmanacDay> AlmanacDayOf(const std::vector<std::string>& lines, std::string_view key,
                                       AlmanacMiss* miss = nullptr, std::string* badText = nullptr);

// The lines of the almanac at c:\dech\s.dat, read as FindAlmanacDay reads
// them; nothing when it cannot be opened.
std::optional<std::vector<std::string>> ReadAlmanacLines();
// The almanac's path as the user's system names it (Windows-1250), for messages.
std::string AlmanacPathText();
// " " and what stands at the almanac's path when it is no regular file ("je
// roura (FIFO), ne obyčejný soubor"), for the sentence after AlmanacPathText;
// empty otherwise.
std::string AlmanacKindText();
