// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The arguments of `ombrava --tables`: ReadTablesArguments.
//
// Input: the arguments, separated by NUL bytes. A refusal is one line; a
// request read holds only what can be run (a year, a month, summer days of
// that year in order, exactly one output), and reads the same again from
// both forms of the convention in either order, while any of its options given
// once more is refused.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ArgumentSupport.h"
#include "text/CommandLine.h"
#include "text/Conversions.h"

namespace {

using commandline::TablesArguments;

bool Same(const TablesArguments& a, const TablesArguments& b)
{
    return a.year == b.year && a.month == b.month && a.summerStart == b.summerStart && a.summerEnd == b.summerEnd &&
           a.pdf == b.pdf && a.utf8 == b.utf8;
}

// The day and month of a day key, read on their own: "d.m." with one or two
// digits each.
std::pair<int, int> DayAndMonth(const std::string& key)
{
    int day = 0;
    int month = 0;
    std::size_t i = 0;
    for (; i < key.size() && key[i] != '.'; ++i)
        day = day * 10 + (key[i] - '0');
    FUZZ_CHECK(i >= 1 && i <= 2 && key.size() - i - 2 >= 1 && key.size() - i - 2 <= 2 && key.back() == '.');
    for (++i; i + 1 < key.size(); ++i) {
        FUZZ_CHECK(key[i] >= '0' && key[i] <= '9');
        month = month * 10 + (key[i] - '0');
    }
    return {day, month};
}

void CheckRequest(const TablesArguments& read)
{
    FUZZ_CHECK(read.year >= 1000 && read.year <= 9999);
    FUZZ_CHECK(read.month >= 0 && read.month <= 12);
    FUZZ_CHECK(read.pdf.empty() != read.utf8.empty());
    FUZZ_CHECK(read.summerStart.empty() == read.summerEnd.empty());
    if (read.summerStart.empty())
        return;
    const auto [startDay, startMonth] = DayAndMonth(read.summerStart);
    const auto [endDay, endMonth] = DayAndMonth(read.summerEnd);
    for (const auto& [day, month] : {std::pair{startDay, startMonth}, std::pair{endDay, endMonth}})
        FUZZ_CHECK(month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(read.year, month));
    FUZZ_CHECK(startMonth * 100 + startDay <= endMonth * 100 + endDay);
}

std::vector<std::pair<std::string, std::string>> OptionsOf(const TablesArguments& read)
{
    std::vector<std::pair<std::string, std::string>> options = {{"--tables", ""}, {"--year", IntText(read.year)}};
    if (read.month != 0)
        options.emplace_back("--month", IntText(read.month));
    if (!read.summerStart.empty())
        options.emplace_back("--summer", read.summerStart + "-" + read.summerEnd);
    options.emplace_back(read.pdf.empty() ? "--utf8" : "--pdf", read.pdf.empty() ? read.utf8 : read.pdf);
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> arguments = fuzz::Arguments(data, size);
    TablesArguments read;
    const std::string refusal = commandline::ReadTablesArguments(arguments, read);
    if (!refusal.empty()) {
        fuzz::CheckRefusal(refusal);
        return 0;
    }
    CheckRequest(read);
    const auto options = OptionsOf(read);
    for (const bool joined : {false, true}) {
        for (const bool reversed : {false, true}) {
            TablesArguments again;
            FUZZ_CHECK(commandline::ReadTablesArguments(fuzz::Written(options, joined, reversed), again).empty());
            FUZZ_CHECK(Same(again, read));
        }
    }
    for (const auto& option : options) {
        std::vector<std::string> twice = fuzz::Written(options, true, false);
        twice.push_back(option.second.empty() ? option.first : option.first + "=" + option.second);
        const std::string again = commandline::ReadTablesArguments(twice, read);
        fuzz::CheckRefusal(again);
        FUZZ_CHECK(again.find("dvakrát") != std::string::npos);
    }
    return 0;
}
