// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The practice log as CSV (UTF-8, a header row, ISO 8601 starts) and JSON,
// and the sessions read back from such a CSV.

#include <optional>
#include <string>
#include <vector>

#include "practice/Session.h"

namespace practice {

// The CSV of `sessions`, CR LF line ends, header first.
std::string SessionsCsv(const std::vector<Session>& sessions);
// The JSON array of `sessions`, one object each, with the CSV's names.
std::string SessionsJson(const std::vector<Session>& sessions);

struct CsvRead {
    std::vector<Session> sessions;
    // A Czech sentence (UTF-8) naming the first line that is not a session; empty: all read.
    std::string failure;
};
// The sessions of a CSV that SessionsCsv wrote (LF or CR LF line ends).
CsvRead ReadSessionsCsv(const std::string& csv);

}  // namespace practice
