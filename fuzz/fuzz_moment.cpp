// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The moment of `ombrava --now --at`: ReadMoment.
//
// Input: the text. A moment read is a real date and time of day, is what the
// text says (the text without its blanks is the moment written back, the
// hour with one digit or two), and reads the same again.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "text/CommandLine.h"
#include "text/Conversions.h"

namespace {

std::string Written(const commandline::LocalMoment& at, bool twoDigitHour)
{
    char text[40];
    std::snprintf(text, sizeof text, twoDigitHour ? "%04d-%02d-%02d %02d:%02d" : "%04d-%02d-%02d %d:%02d", at.year,
                  at.month, at.day, at.hour, at.minute);
    return text;
}

std::string_view WithoutBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<commandline::LocalMoment> at = commandline::ReadMoment(text);
    if (!at)
        return 0;
    FUZZ_CHECK(at->year >= 1 && at->year <= 9999 && at->month >= 1 && at->month <= 12);
    FUZZ_CHECK(at->day >= 1 && at->day <= DaysInMonth(at->year, at->month));
    FUZZ_CHECK(at->hour >= 0 && at->hour <= 23 && at->minute >= 0 && at->minute <= 59);
    // The calendar agrees: the date's stamp gives the date back.
    const DateParts date = DateFields(EncodeDate(at->year, at->month, at->day));
    FUZZ_CHECK(date.year == at->year && date.month == at->month && date.day == at->day);
    const std::string_view typed = WithoutBlanks(text);
    FUZZ_CHECK(typed == Written(*at, false) || typed == Written(*at, true));
    for (const bool twoDigitHour : {false, true})
        FUZZ_CHECK(commandline::ReadMoment(Written(*at, twoDigitHour)) == at);
    return 0;
}
