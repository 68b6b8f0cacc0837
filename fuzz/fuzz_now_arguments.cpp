// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The arguments of `ombrava --now`: ReadNowArguments.
//
// Input: the arguments, separated by NUL bytes. A refusal is one line; a
// request read holds only what can be answered (a moment of a year answered,
// 0 to 100 changes), and reads the same again from both forms of the
// convention in either order, while any of its options given once more is
// refused.

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ArgumentSupport.h"
#include "text/CommandLine.h"
#include "text/Conversions.h"

namespace {

using commandline::NowArguments;

std::string MomentText(const commandline::LocalMoment& at)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %d:%02d", at.year, at.month, at.day, at.hour, at.minute);
    return text;
}

std::vector<std::pair<std::string, std::string>> OptionsOf(const NowArguments& read)
{
    std::vector<std::pair<std::string, std::string>> options = {{"--now", ""}, {"--next", IntText(read.next)}};
    if (read.json)
        options.emplace_back("--json", "");
    if (read.at)
        options.emplace_back("--at", MomentText(*read.at));
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> arguments = fuzz::Arguments(data, size);
    NowArguments read;
    const std::string refusal = commandline::ReadNowArguments(arguments, read);
    if (!refusal.empty()) {
        fuzz::CheckRefusal(refusal);
        return 0;
    }
    FUZZ_CHECK(read.next >= 0 && read.next <= 100);
    if (read.at)
        FUZZ_CHECK(read.at->year >= commandline::FirstNowYear && read.at->year <= commandline::LastNowYear);
    const auto options = OptionsOf(read);
    for (const bool joined : {false, true}) {
        for (const bool reversed : {false, true}) {
            NowArguments again;
            FUZZ_CHECK(commandline::ReadNowArguments(fuzz::Written(options, joined, reversed), again).empty());
            FUZZ_CHECK(again.json == read.json && again.next == read.next && again.at == read.at);
        }
    }
    for (const auto& option : options) {
        std::vector<std::string> twice = fuzz::Written(options, true, false);
        twice.push_back(option.second.empty() ? option.first : option.first + "=" + option.second);
        const std::string again = commandline::ReadNowArguments(twice, read);
        fuzz::CheckRefusal(again);
        FUZZ_CHECK(again.find("dvakrát") != std::string::npos);
    }
    return 0;
}
