// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// Checks the bytes of an almanac against the form the program reads: CR LF
// line ends, 366 records 1.1. to 31.12. in calendar order, each a day key and
// two time texts H.MM, the sunrise before the sunset.
struct CheckReport {
    bool ok = false;
    int line = 0;         // the line of the first problem, counted from 1
    std::string problem;  // what is wrong there (UTF-8)
    std::string summary;  // for a good file: days, earliest and latest sunrise and sunset
};

CheckReport CheckAlmanac(std::string_view bytes);

// The bytes of the almanac file at `path` (an operating-system path), or why
// it cannot be checked: it is a folder, a device or another special file, or
// it cannot be read. Exactly one of the two is set.
struct AlmanacFileBytes {
    std::string bytes;
    std::string error;  // e.g. "is a folder, not an almanac file" (UTF-8)
};
AlmanacFileBytes ReadAlmanacFile(const std::string& path);
