// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The almanac check of `ombrava-almanac --check` (CheckAlmanac) over damaged
// almanacs, against the program's own lookup: what the check passes, the
// program reads on every day.
//
// Input: the almanac's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "almanac/AlmanacCheck.h"
#include "state/AlmanacDays.h"

namespace {

// The lines of an almanac split at CR LF, as the program reads a sound file.
std::vector<std::string> CrLfLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", from);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(from));
            break;
        }
        lines.emplace_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

void CheckExtreme(const AlmanacSpan::Extreme& extreme)
{
    FUZZ_CHECK(extreme.minutes >= 0 && extreme.minutes < 24 * 60);
    FUZZ_CHECK(!extreme.day.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CheckReport report = CheckAlmanac(bytes);
    // Every problem has a line and words; a good file has its extremes.
    if (report.problem) {
        FUZZ_CHECK(report.problem.line >= 1);
        FUZZ_CHECK(!ProblemText(report.problem).empty());
        FUZZ_CHECK(report.problem.found.size() <= 4 * 41);
        return 0;
    }
    for (const AlmanacSpan::Extreme* extreme : {&report.span.earliestSunrise, &report.span.latestSunrise,
                                                &report.span.earliestSunset, &report.span.latestSunset})
        CheckExtreme(*extreme);
    FUZZ_CHECK(!SpanText(report.span).empty());
    const std::vector<std::string> lines = CrLfLines(bytes);
    for (std::size_t record = 0; record + 2 < lines.size(); record += 3) {
        AlmanacMiss miss = AlmanacMiss::None;
        FUZZ_CHECK(AlmanacDayOf(lines, lines[record], &miss).has_value());
        FUZZ_CHECK(miss == AlmanacMiss::None);
    }
    return 0;
}
