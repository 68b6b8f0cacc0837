// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "almanac/Wording.h"

// The first problem an almanac check finds, for each front end to word in
// its language: what is wrong, on which line, and the day and values concerned.
struct CheckProblem {
    enum class Kind {
        None,
        ByteOrderMark,      // a UTF-8 byte-order mark before the first day
        LfFile,             // every line ends in LF alone
        LfLine,             // this line ends in LF alone, others in CR LF
        CrLine,             // this line ends in CR alone
        EndsEarly,          // the file ends after `days` days, before `day`
        NoDayKey,           // `found` stands where the key `day` belongs
        WrongDay,           // the key `found` stands where `day` belongs
        EndsBeforeSunrise,  // the record of `day` ends after its key
        EndsBeforeSunset,   // the record of `day` ends after its sunrise
        NoSunriseTime,      // the sunrise of `day`, `found`, is no time H.MM
        NoSunsetTime,       // the sunset of `day`, `found`, is no time H.MM
        SunsetNotAfter,     // the sunset of `day` is not after its sunrise
        GoesOn,             // the line `found` follows the last day
    };
    Kind kind = Kind::None;
    int line = 0;         // counted from 1
    int days = 0;         // EndsEarly: the complete days read
    std::string day;      // the day key that belongs there, e.g. "5.3."
    std::string found;    // what stands there instead (UTF-8, at most 40 characters)
    std::string sunrise;  // SunsetNotAfter: the two times, as H.MM
    std::string sunset;
    explicit operator bool() const { return kind != Kind::None; }
};

// The extremes of a good almanac: each a time H.MM and its day key.
struct AlmanacSpan {
    struct Extreme {
        int minutes = -1;
        std::string day;
    };
    Extreme earliestSunrise, latestSunrise, earliestSunset, latestSunset;
};

// Checks the bytes of an almanac against the form the program reads: CR LF
// line ends, 366 records 1.1. to 31.12. in calendar order, each a day key and
// two time texts H.MM, the sunrise before the sunset.
struct CheckReport {
    CheckProblem problem;  // none for a good file
    AlmanacSpan span;      // for a good file
};
CheckReport CheckAlmanac(std::string_view bytes);

// The problem without its line, e.g. "the line ends in CR alone; ...", with
// `inLanguage` giving the pattern in the user's language (English as written).
std::string ProblemText(const CheckProblem& problem, Translate inLanguage = &AsWritten);

// A good almanac in one line: its days and the earliest and latest sunrise and sunset.
std::string SpanText(const AlmanacSpan& span, Translate inLanguage = &AsWritten);

// Why the file at a path cannot be checked; `detail` is the system's error text.
struct ReadFailure {
    enum class Kind { None, Missing, Folder, Device, Fifo, Socket, NotRegular, Unexamined, Open, Read, TooLarge };
    Kind kind = Kind::None;
    std::string detail;
    explicit operator bool() const { return kind != Kind::None; }
};

// What the read failure says of the file, e.g. "is a folder, not an almanac file".
std::string ReadFailureText(const ReadFailure& failure, Translate inLanguage = &AsWritten);

// The bytes of the almanac file at `path` (an operating-system path), or why
// it cannot be checked: it is a folder, a device or another special file, it
// is far too large, or it cannot be read.
struct AlmanacFileBytes {
    std::string bytes;
    ReadFailure failure;
};
AlmanacFileBytes ReadAlmanacFile(const std::string& path);
