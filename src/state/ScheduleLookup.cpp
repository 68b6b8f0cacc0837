// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/ScheduleLookup.h"

#include <cstring>
#include <utility>

#include "state/Deklar.h"
#include "state/RowCells.h"
#include "text/TextOps.h"

namespace {

// Reads every line of a schedule through LookupFile.
std::vector<std::string> ReadScheduleLines(const char* name)
{
    std::vector<std::string> lines;
    LookupFile.Assign(name);
    LookupFile.OpenRead();
    while (!LookupFile.AtEnd())
        lines.push_back(LookupFile.ReadLine());
    LookupFile.CloseFile();
    return lines;
}

// True when the first occurrence of `key` in the line begins at `position`.
bool StartsAt(const std::string& key, const std::string& line, int position)
{
    // Cheap necessary condition first: the key must stand at that position.
    const std::size_t at = static_cast<std::size_t>(position - 1);
    if (key.empty() || line.size() < at + key.size() || std::memcmp(line.data() + at, key.data(), key.size()) != 0)
        return false;
    return PosOf(key, line) == position;
}

// Minute keys ("7:05", "13:45") have 4 or 5 characters; these are indexed.
bool Indexed(const std::string& key) { return key.size() == 4 || key.size() == 5; }

// The effects of a lookup in a held schedule that found `found` (none: no
// match): the line's first `width` characters go to `cell`. NextSunriseText,
// the line buffer, ends holding the last line looked at.
void TakeLine(const HeldSchedules::Schedule& held, std::optional<std::size_t> found, int width, std::string& cell)
{
    const std::vector<std::string>& lines = held.lines;
    if (found && *found < lines.size()) {
        NextSunriseText = lines[*found];
        cell = lines[*found].substr(0, static_cast<std::size_t>(width));
        AlmanacFound = true;
    } else if (!lines.empty()) {
        NextSunriseText = lines.back();
    }
}

// One schedule lookup: the first line whose first occurrence of MinuteKey
// begins at `position` gives its first `width` characters to `cell`.
void FindStart(const char* name, const HeldSchedules::Schedule* held, int position, int width, std::string& cell)
{
    if (held) {
        TakeLine(*held, held->FirstLineOf(MinuteKey), width, cell);
        return;
    }

    LookupFile.Assign(name);
    LookupFile.OpenRead();
    while (!LookupFile.AtEnd()) {
        NextSunriseText = LookupFile.ReadLine();
        if (StartsAt(MinuteKey, NextSunriseText, position)) {
            cell = NextSunriseText.substr(0, static_cast<std::size_t>(width));
            AlmanacFound = true;
            LookupFile.CloseFile();
            return;
        }
    }
    LookupFile.CloseFile();
}

// The cells' widths as the lookups take them.
constexpr int TattvaCellChars = static_cast<int>(TattvaCellWidth);
constexpr int PlanetCellChars = static_cast<int>(PlanetCellWidth);

}  // namespace

HeldSchedules::Schedule::Schedule(std::vector<std::string> scheduleLines, int timeColumn)
    : lines(std::move(scheduleLines)), position(timeColumn)
{
    // A key of length n is found in a line exactly when it equals the n
    // characters at the time column and occurs nowhere earlier in the line.
    const std::size_t at = static_cast<std::size_t>(position - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const std::size_t length : {std::size_t{4}, std::size_t{5}}) {
            if (lines[i].size() < at + length)
                continue;
            std::string key = lines[i].substr(at, length);
            if (StartsAt(key, lines[i], position))
                firstLineOfKey.emplace(std::move(key), i);  // an earlier line keeps the key
        }
    }
}

std::optional<std::size_t> HeldSchedules::Schedule::FirstLineOf(const std::string& key) const
{
    if (Indexed(key)) {
        const auto it = firstLineOfKey.find(key);
        if (it == firstLineOfKey.end())
            return std::nullopt;
        return it->second;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (StartsAt(key, lines[i], position))
            return i;
    return std::nullopt;
}

HeldSchedules::HeldSchedules()
    : tattva_(ReadScheduleLines("t.txt"), TattvaTimeColumn), planet_(ReadScheduleLines("t1.txt"), PlanetTimeColumn)
{
    TheWorld.heldSchedules = this;
}

HeldSchedules::~HeldSchedules() { TheWorld.heldSchedules = nullptr; }

void FindTattvaStart()
{
    const HeldSchedules* held = TheWorld.heldSchedules;
    FindStart("t.txt", held ? &held->tattva() : nullptr, TattvaTimeColumn, TattvaCellChars, SunriseText);
}

void FindPlanetStart()
{
    const HeldSchedules* held = TheWorld.heldSchedules;
    FindStart("t1.txt", held ? &held->planet() : nullptr, PlanetTimeColumn, PlanetCellChars, SunsetText);
}

void TakeTattvaLine(std::optional<std::size_t> line)
{
    TakeLine(TheWorld.heldSchedules->tattva(), line, TattvaCellChars, SunriseText);
}

void TakePlanetLine(std::optional<std::size_t> line)
{
    TakeLine(TheWorld.heldSchedules->planet(), line, PlanetCellChars, SunsetText);
}
