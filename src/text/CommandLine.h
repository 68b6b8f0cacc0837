// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's command lines, read by one convention: "--name VALUE" or
// "--name=VALUE", every option at most once, an unknown one named as
// unknown, each refusal one Czech line. Unlike the rest of the program these
// texts are UTF-8, the command line's own encoding: the arguments come so and
// the refusals go to the terminal so.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace commandline {

// An option the command knows: its name with the dashes ("--year"), and
// whether it takes a value.
struct OptionSpec {
    std::string_view name;
    bool takesValue = false;
};

// The options read, by name; a flag's value is empty.
struct GivenOptions {
    std::map<std::string, std::string, std::less<>> given;
    bool Has(std::string_view name) const { return given.find(name) != given.end(); }
    // The value; empty when the option was not given.
    std::string Value(std::string_view name) const;
};

// Reads `arguments` (the program's name left out) as options of `known`. A
// value follows its option as the next argument, unless that starts with
// "--" (then give it as --name=VALUE), or after "=". Refused: an unknown
// option, an argument that is no option, an option given twice, a flag with
// a value, an option without its value. Returns the refusal, one line;
// empty when every argument was read.
std::string ReadOptions(const std::vector<std::string>& arguments, std::span<const OptionSpec> known,
                        GivenOptions& read);

// A text as a refusal quotes it: on one line (control characters become
// "?"), at most 80 bytes and "…".
std::string Shown(std::string_view text);

// `ombrava --tables`.
struct TablesArguments {
    int year = 0;
    int month = 0;            // 1-12; 0: the whole year
    std::string summerStart;  // the day key typed into "Letní čas od:" ("28.3."); empty: none
    std::string summerEnd;    // the day key of "Do:" ("24.10.")
    std::string pdf;          // the PDF to write, or
    std::string utf8;         // the folder of the UTF-8 copies
};

// Reads the arguments of `--tables` ("--tables" among them). Returns the
// refusal, one line; empty when `out` holds a request that can be run.
std::string ReadTablesArguments(const std::vector<std::string>& arguments, TablesArguments& out);

// A moment as the place's clock shows it.
struct LocalMoment {
    int year = 0, month = 0, day = 0;  // a date of the Gregorian calendar, year 1-9999
    int hour = 0, minute = 0;          // 0-23, 0-59
    bool operator==(const LocalMoment&) const = default;
};

// The moment of --at: "2026-03-28 14:37" or "2026-03-28 7:05" (blanks around
// it allowed); nothing for another form or a date or time that does not exist.
std::optional<LocalMoment> ReadMoment(std::string_view text);

// `ombrava --now`.
struct NowArguments {
    bool json = false;
    std::optional<LocalMoment> at;  // nothing: now
    int next = 5;                   // how many next changes to list, 0-100
};

// The years whose moments --now answers.
constexpr int FirstNowYear = 1900;
constexpr int LastNowYear = 2100;

// Reads the arguments of `--now` ("--now" among them). Returns the refusal,
// one line; empty when `out` holds a request that can be answered.
std::string ReadNowArguments(const std::vector<std::string>& arguments, NowArguments& out);

}  // namespace commandline
