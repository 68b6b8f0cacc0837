// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The worked examples of the two schedule files, as their literal lines.

#include <string>
#include <vector>

// Sunrise 7:05, next sunrise in hour 7, a Sunday.
// clang-format off
inline const std::vector<std::string> WorkedTattvas = {
    "SLUNCE  TEJAS    Akaša:       7:05 ",
    "SLUNCE  TEJAS    Wayu:        7:29 ",
    "SLUNCE  TEJAS    Tejas:       7:53 ",
    "SLUNCE  TEJAS    Prithivi:    8:17 ",
    "SLUNCE  TEJAS    Apas:        8:41 ",
    "SLUNCE  TEJAS    Akaša:       9:05 ",
    "SLUNCE  TEJAS    Wayu:        9:29 ",
    "SLUNCE  TEJAS    Tejas:       9:53 ",
    "SLUNCE  TEJAS    Prithivi:    10:17",
    "SLUNCE  TEJAS    Apas:        10:41",
    "SLUNCE  TEJAS    Akaša:       11:05",
    "SLUNCE  TEJAS    Wayu:        11:29",
    "SLUNCE  TEJAS    Tejas:       11:53",
    "SLUNCE  TEJAS    Prithivi:    12:17",
    "SLUNCE  TEJAS    Apas:        12:41",
    "SLUNCE  TEJAS    Akaša:       13:05",
    "SLUNCE  TEJAS    Wayu:        13:29",
    "SLUNCE  TEJAS    Tejas:       13:53",
    "SLUNCE  TEJAS    Prithivi:    14:17",
    "SLUNCE  TEJAS    Apas:        14:41",
    "SLUNCE  TEJAS    Akaša:       15:05",
    "SLUNCE  TEJAS    Wayu:        15:29",
    "SLUNCE  TEJAS    Tejas:       15:53",
    "SLUNCE  TEJAS    Prithivi:    16:17",
    "SLUNCE  TEJAS    Apas:        16:41",
    "SLUNCE  TEJAS    Akaša:       17:05",
    "SLUNCE  TEJAS    Wayu:        17:29",
    "SLUNCE  TEJAS    Tejas:       17:53",
    "SLUNCE  TEJAS    Prithivi:    18:17",
    "SLUNCE  TEJAS    Apas:        18:41",
    "SLUNCE  TEJAS    Akaša:       19:05",
    "SLUNCE  TEJAS    Wayu:        19:29",
    "SLUNCE  TEJAS    Tejas:       19:53",
    "SLUNCE  TEJAS    Prithivi:    20:17",
    "SLUNCE  TEJAS    Apas:        20:41",
    "SLUNCE  TEJAS    Akaša:       21:05",
    "SLUNCE  TEJAS    Wayu:        21:29",
    "SLUNCE  TEJAS    Tejas:       21:53",
    "SLUNCE  TEJAS    Prithivi:    22:17",
    "SLUNCE  TEJAS    Apas:        22:41",
    "SLUNCE  TEJAS    Akaša:       23:05",
    "SLUNCE  TEJAS    Wayu:        23:29",
    "SLUNCE  TEJAS    Tejas:       23:53",
    "SLUNCE  TEJAS    Prithivi:    0:17 ",
    "SLUNCE  TEJAS    Apas:        0:41 ",
    "SLUNCE  TEJAS    Akaša:       1:05 ",
    "SLUNCE  TEJAS    Wayu:        1:29 ",
    "SLUNCE  TEJAS    Tejas:       1:53 ",
    "SLUNCE  TEJAS    Prithivi:    2:17 ",
    "SLUNCE  TEJAS    Apas:        2:41 ",
    "SLUNCE  TEJAS    Akaša:       3:05 ",
    "SLUNCE  TEJAS    Wayu:        3:29 ",
    "SLUNCE  TEJAS    Tejas:       3:53 ",
    "SLUNCE  TEJAS    Prithivi:    4:17 ",
    "SLUNCE  TEJAS    Apas:        4:41 ",
    "SLUNCE  TEJAS    Akaša:       5:05 ",
    "SLUNCE  TEJAS    Wayu:        5:29 ",
    "SLUNCE  TEJAS    Tejas:       5:53 ",
    "SLUNCE  TEJAS    Prithivi:    6:17 ",
    "SLUNCE  TEJAS    Apas:        6:41 ",
};
// clang-format on

// Sunrise 7:05, sunset 16:05, day hour 45, night hour 75, a Sunday.
// clang-format off
inline const std::vector<std::string> WorkedPlanets = {
    "Slunce:  7:05 ",
    "Venuše:  7:50 ",
    "Merkur:  8:35 ",
    "Měsíc:   9:20 ",
    "Saturn:  10:05",
    "Jupiter: 10:50",
    "Mars:    11:35",
    "Slunce:  12:20",
    "Venuše:  13:05",
    "Merkur:  13:50",
    "Měsíc:   14:35",
    "Saturn:  15:20",
    "Jupiter: 16:05",
    "Mars:    17:20",
    "Slunce:  18:35",
    "Venuše:  19:50",
    "Merkur:  21:05",
    "Měsíc:   22:20",
    "Saturn:  23:35",
    "Jupiter: 0:50 ",
    "Mars:    2:05 ",
    "Slunce:  3:20 ",
    "Venuše:  4:35 ",
    "Merkur:  5:50 ",
};
// clang-format on
