// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the cells stand in the lines of the tables: the schedules "t.txt"
// and "t1.txt", and the minute rows of "t2.txt" and of the day files. Every
// reader and writer of those lines takes its columns from here.

#include <cstddef>

// The schedules: the column (1-based) at which a line's start time stands.
inline constexpr int TattvaTimeColumn = 31;  // "t.txt"
inline constexpr int PlanetTimeColumn = 10;  // "t1.txt"

// A minute row (0-based columns): the tattva cell, which is the day's ruler
// followed by the tattva's label; a space; the planet cell; a space; the
// minute key ("7:05").
inline constexpr std::size_t RulerCellWidth = 17;
inline constexpr std::size_t TattvaLabelAt = RulerCellWidth;
inline constexpr std::size_t TattvaLabelWidth = 10;
inline constexpr std::size_t TattvaCellWidth = RulerCellWidth + TattvaLabelWidth;
inline constexpr std::size_t PlanetCellAt = TattvaCellWidth + 1;
inline constexpr std::size_t PlanetCellWidth = 9;
inline constexpr std::size_t MinuteKeyAt = PlanetCellAt + PlanetCellWidth + 1;
static_assert(PlanetCellAt == 28 && MinuteKeyAt == 38);
