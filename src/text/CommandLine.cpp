// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/CommandLine.h"

#include <algorithm>
#include <array>

#include "text/Conversions.h"

namespace commandline {

namespace {

// Counted in bytes, not characters, so Shown has to mend a cut that falls inside a UTF-8
// character.
constexpr std::size_t LongestShown = 80;

std::string Quote(std::string_view text) { return "„" + Shown(text) + "“"; }

// Matches the whole name, so a shortened option is not found. The pointer refers to the element
// inside `known` and lives only as long as that array.
const OptionSpec* Find(std::span<const OptionSpec> known, std::string_view name)
{
    const auto found = std::find_if(known.begin(), known.end(), [name](const OptionSpec& o) { return o.name == name; });
    return found == known.end() ? nullptr : &*found;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of `text`, all of it decimal digits (at most 4); nothing else.
std::optional<int> Digits(std::string_view text)
{
    // The empty test is needed because all_of holds for an empty range. The limit of four digits
    // keeps the result at 9999 or less, so the sum below cannot overflow.
    if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), IsDigit))
        return std::nullopt;
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// A day key "d.m." (one or two digits each) that is a day of `year`.
bool ReadDayKey(std::string_view key, int year, int& day, int& month)
{
    if (key.size() < 4 || key.back() != '.')
        return false;
    const std::size_t dot = key.find('.');
    const std::optional<int> d = dot <= 2 ? Digits(key.substr(0, dot)) : std::nullopt;
    // For "28.3." the dot is at 2 and one character is taken, "3". If the only dot is the last
    // character, the count wraps around, but substr then starts at the end and gives an empty
    // text, which Digits refuses.
    const std::string_view rest = key.substr(dot + 1, key.size() - dot - 2);
    const std::optional<int> m = rest.size() <= 2 ? Digits(rest) : std::nullopt;
    // The year decides 29.2.: accepted for 2024, refused for 2025. `day` and `month` are written
    // only when the whole key is good.
    if (!d || !m || *m < 1 || *m > 12 || *d < 1 || *d > DaysInMonth(year, *m))
        return false;
    day = *d;
    month = *m;
    return true;
}

std::string ReadSummer(const std::string& value, TablesArguments& out)
{
    const std::size_t dash = value.find('-');
    // Exactly one dash may stand in the value, since it alone separates the two day keys.
    if (dash == std::string::npos || value.find('-', dash + 1) != std::string::npos)
        return "--summer chce první a poslední den letního času, např. 28.3.-24.10.";
    int startDay = 0, startMonth = 0, endDay = 0, endMonth = 0;
    if (!ReadDayKey(std::string_view(value).substr(0, dash), out.year, startDay, startMonth) ||
        !ReadDayKey(std::string_view(value).substr(dash + 1), out.year, endDay, endMonth))
        return "--summer chce dny ve tvaru 28.3.-24.10., ne " + Quote(value);
    // Month times 100 plus day sorts as the calendar does: 28.3. gives 328 and 24.10. gives 1024.
    // Equal days pass, so a summer time of one day is accepted.
    if (endMonth * 100 + endDay < startMonth * 100 + startDay)
        return "--summer končí dřív, než začíná: " + Quote(value);
    // The keys are kept as typed, without normalizing "01.03." to "1.3.", and are stored only
    // after every check has passed.
    out.summerStart = value.substr(0, dash);
    out.summerEnd = value.substr(dash + 1);
    return {};
}

// The command's own flag is listed too, because ReadOptions sees it among the arguments and would
// refuse it as unknown.
constexpr std::array kTablesOptions = {
    OptionSpec{"--tables", false}, OptionSpec{"--year", true}, OptionSpec{"--month", true},
    OptionSpec{"--summer", true},  OptionSpec{"--pdf", true},  OptionSpec{"--utf8", true},
};

constexpr std::array kNowOptions = {
    OptionSpec{"--now", false},
    OptionSpec{"--at", true},
    OptionSpec{"--json", false},
    OptionSpec{"--next", true},
};

}  // namespace

std::string GivenOptions::Value(std::string_view name) const
{
    // The map's transparent comparison lets find take the string_view without building a string.
    const auto found = given.find(name);
    return found == given.end() ? std::string() : found->second;
}

std::string Shown(std::string_view text)
{
    std::string shown;
    // The cast matters where char is signed: bytes of accented letters would be negative, fall
    // below 0x20 and turn into "?".
    for (const char c : text.substr(0, LongestShown))
        shown += static_cast<unsigned char>(c) < 0x20 || c == '\x7f' ? '?' : c;
    // Never cut inside a character of several bytes.
    if (text.size() > LongestShown) {
        // Continuation bytes go first, then their lead byte. With 79 ASCII bytes followed by "á",
        // the cut leaves only the lead byte 0xC3, which is removed. A multi-byte character ending
        // exactly at the limit is dropped as well.
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80)
            shown.pop_back();
        if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0)
            shown.pop_back();
        shown += "…";
    }
    return shown;
}

std::string ReadOptions(const std::vector<std::string>& arguments, std::span<const OptionSpec> known,
                        GivenOptions& read)
{
    // Options left from an earlier call would otherwise be reported as given twice.
    read.given.clear();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind('-', 0) != 0)
            return "nečekaný argument " + Quote(argument);
        // Only a "--" argument is split, at its first "=", so "--pdf=a=b.pdf" has the value
        // "a=b.pdf". Otherwise npos makes the whole argument the name.
        const std::size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        const OptionSpec* option = Find(known, name);
        if (!option)
            return "neznámý přepínač " + Quote(name);
        if (read.Has(name))
            return "přepínač " + name + " je zadán dvakrát";
        std::string value;
        if (!option->takesValue) {
            if (equals != std::string::npos)
                return "přepínač " + name + " nebere hodnotu";
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0) {
            // Advancing `i` consumes the value, so the loop does not read it as an option. A value
            // with a single dash, such as "-5", is taken here.
            value = arguments[++i];
        }
        // Catches a missing value, "--pdf=" and an empty next argument alike, so a stored value
        // option is never empty.
        if (option->takesValue && value.empty())
            return name + " chce hodnotu";
        read.given.emplace(name, std::move(value));
    }
    return {};
}

std::string ReadTablesArguments(const std::vector<std::string>& arguments, TablesArguments& out)
{
    out = TablesArguments();
    GivenOptions read;
    if (std::string refusal = ReadOptions(arguments, kTablesOptions, read); !refusal.empty())
        return refusal;
    if (!read.Has("--year"))
        return "chybí --year";
    const std::string year = read.Value("--year");
    const std::optional<int> yearNumber = year.size() == 4 ? Digits(year) : std::nullopt;
    if (!yearNumber || *yearNumber < 1000)
        return "--year chce rok o čtyřech číslicích, ne " + Quote(year);
    // Must be set before ReadSummer, which checks the day keys against this year.
    out.year = *yearNumber;
    if (read.Has("--month")) {
        const std::string month = read.Value("--month");
        const std::optional<int> number = month.size() <= 2 ? Digits(month) : std::nullopt;
        if (!number || *number < 1 || *number > 12)
            return "--month chce měsíc 1 až 12, ne " + Quote(month);
        out.month = *number;
    }
    if (read.Has("--summer"))
        if (std::string refusal = ReadSummer(read.Value("--summer"), out); !refusal.empty())
            return refusal;
    out.pdf = read.Value("--pdf");
    out.utf8 = read.Value("--utf8");
    // ReadOptions refuses empty values, so empty means not given. The two tests are equal when
    // both options or neither were given.
    if (out.pdf.empty() == out.utf8.empty())
        return "zadejte právě jedno z --pdf SOUBOR a --utf8 SLOŽKA";
    return {};
}

std::optional<LocalMoment> ReadMoment(std::string_view text)
{
    constexpr std::string_view Blanks = " \t";
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    // A character other than a blank exists here, so find_last_not_of cannot fail.
    text = text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    // "yyyy-MM-dd H:mm": the hour with one digit or two.
    const std::size_t colon = text.find(':');
    // The length test comes first and guards the fixed indexes. "2026-03-28 7:05" has 15
    // characters with the colon at 12, the two-digit hour 16 with it at 13; a missing colon fails
    // the comparison.
    if (text.size() < 15 || text.size() > 16 || colon != text.size() - 3 || text[4] != '-' || text[7] != '-' ||
        text[10] != ' ')
        return std::nullopt;
    const std::optional<int> year = Digits(text.substr(0, 4));
    const std::optional<int> month = Digits(text.substr(5, 2));
    const std::optional<int> day = Digits(text.substr(8, 2));
    const std::optional<int> hour = Digits(text.substr(11, colon - 11));
    const std::optional<int> minute = Digits(text.substr(colon + 1));
    // The month is checked before the day, whose limit depends on month and year. Digits accepts
    // no sign, so hour and minute need only an upper limit.
    if (!year || !month || !day || !hour || !minute || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        *day > DaysInMonth(*year, *month) || *hour > 23 || *minute > 59)
        return std::nullopt;
    return LocalMoment{*year, *month, *day, *hour, *minute};
}

std::string ReadNowArguments(const std::vector<std::string>& arguments, NowArguments& out)
{
    out = NowArguments();
    GivenOptions read;
    if (std::string refusal = ReadOptions(arguments, kNowOptions, read); !refusal.empty())
        return refusal;
    // Also reached with no arguments at all, as ReadOptions accepts an empty list.
    if (!read.Has("--now"))
        return "--at, --json a --next patří k --now";
    out.json = read.Has("--json");
    if (read.Has("--at")) {
        const std::string at = read.Value("--at");
        out.at = ReadMoment(at);
        if (!out.at)
            return "--at čeká datum a čas ve tvaru \"2026-03-28 14:37\", ne \"" + Shown(at) + "\"";
        // ReadMoment accepts years from 1 to 9999; this narrower range belongs to --now alone.
        if (out.at->year < FirstNowYear || out.at->year > LastNowYear)
            return "--now odpovídá jen pro roky " + IntText(FirstNowYear) + " až " + IntText(LastNowYear) + ", ne " +
                   IntText(out.at->year);
    }
    if (read.Has("--next")) {
        const std::string next = read.Value("--next");
        // Up to three digits are read, so "007" counts as 7 and "100" still fits. Without --next
        // the default of NowArguments stays.
        const std::optional<int> count = next.size() <= 3 ? Digits(next) : std::nullopt;
        if (!count || *count > 100)
            return "--next čeká počet od 0 do 100, ne \"" + Shown(next) + "\"";
        out.next = *count;
    }
    return {};
}

}  // namespace commandline
