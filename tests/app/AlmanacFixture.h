// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A whole-year almanac for the table tests: 366 records from 1.1. to 31.12.,
// 29.2. included, every day 6.05 / 17.00 unless a day is given its own times.

#include <QDir>
#include <QString>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

struct AlmanacFixture {
    // Day key -> sunrise and sunset text.
    std::map<std::string, std::pair<std::string, std::string>> times = {
        {"14.12.", {"7.05", "16.05"}},  // the worked Sunday 14.12.2025
        {"15.12.", {"7.06", "16.05"}},
        {"28.3.", {"6.05", "18.17"}},   // a first day of summer time, Saturday 28.3.2026
        {"31.10.", {"6.05", "16.50"}},  // a last day of summer time, Saturday 31.10.2026
    };
    // Keys written under another key into "s.dat" only (a damaged record).
    std::map<std::string, std::string> batchKeys;
    // Days left out of "c:\dech\s.dat" only.
    std::set<std::string> missingFromDriveC;
    // Records kept in "s.dat" (366: all).
    int batchRecords = 366;

    static std::vector<std::string> Keys()
    {
        static const int lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        std::vector<std::string> keys;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= lengths[m - 1]; ++d)
                keys.push_back(std::to_string(d) + "." + std::to_string(m) + ".");
        return keys;
    }

    // Writes "s.dat" into the working directory and "c:\dech\s.dat".
    void Write(const ScratchDir& scratch) const
    {
        std::vector<std::string> batch;
        std::vector<std::string> lookup;
        int records = 0;
        for (const std::string& key : Keys()) {
            const auto special = times.find(key);
            const std::pair<std::string, std::string> t =
                special != times.end() ? special->second : std::make_pair(std::string("6.05"), std::string("17.00"));
            if (records++ < batchRecords) {
                const auto renamed = batchKeys.find(key);
                batch.insert(batch.end(), {renamed != batchKeys.end() ? renamed->second : key, t.first, t.second});
            }
            if (!missingFromDriveC.count(key))
                lookup.insert(lookup.end(), {key, t.first, t.second});
        }
        WriteBytes(scratch.file(QStringLiteral("s.dat")), Cp1250Lines(batch));
        WriteBytes(scratch.driveC() + QStringLiteral("/dech/s.dat"), Cp1250Lines(lookup));
    }
};
