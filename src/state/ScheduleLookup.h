// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The lines of "t.txt" and "t1.txt" held in memory for the length of one
// minute table, so that its 2870 lookups do not reopen and rescan the files.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// While an object of this class lives, FindTattvaStart and FindPlanetStart
// search the lines that the constructor read from "t.txt" and "t1.txt"
// instead of the files. The files are read through LookupFile exactly as one
// lookup reads them, so a missing file leaves the same pending I/O error and
// gives no match, as it would row by row. Not nestable.
class HeldSchedules {
public:
    HeldSchedules();
    ~HeldSchedules();
    HeldSchedules(const HeldSchedules&) = delete;
    HeldSchedules& operator=(const HeldSchedules&) = delete;

    // The lines of one schedule, with the first line that each minute key of
    // 4 or 5 characters finds at the time column.
    struct Schedule {
        Schedule(std::vector<std::string> lines, int position);
        std::vector<std::string> lines;
        std::unordered_map<std::string, std::size_t> firstLineOfKey;
    };
    const Schedule& tattva() const { return tattva_; }
    const Schedule& planet() const { return planet_; }

private:
    Schedule tattva_;
    Schedule planet_;
};
