// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The lines of "t.txt" and "t1.txt" held in memory for the length of one
// minute table, so that its 2870 lookups do not reopen and rescan the files.

#include <cstddef>
#include <optional>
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
        Schedule(std::vector<std::string> scheduleLines, int timeColumn);
        // The first line whose first occurrence of `key` begins at the time
        // column: the line that the lookup of that minute key finds.
        std::optional<std::size_t> FirstLineOf(const std::string& key) const;
        std::vector<std::string> lines;
        std::unordered_map<std::string, std::size_t> firstLineOfKey;
        int position = 0;  // the time column, from 1
    };
    const Schedule& tattva() const { return tattva_; }
    const Schedule& planet() const { return planet_; }

private:
    Schedule tattva_;
    Schedule planet_;
};

// What FindTattvaStart and FindPlanetStart do when the held schedule's line
// `line` is the one the minute key finds (none: no match). Only while a
// HeldSchedules object lives.
void TakeTattvaLine(std::optional<std::size_t> line);
void TakePlanetLine(std::optional<std::size_t> line);
