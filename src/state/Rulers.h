// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The five tattvas and the seven planets, in the order of their cycles, and
// the texts by which the tables name them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The tattvas in the order of their 24-minute cycle from sunrise.
enum class Tattva { Akasa, Wayu, Tejas, Prithivi, Apas };
inline constexpr int TattvaKinds = 5;

// The planets in the order of the planetary-hour cycle (after Mars: Slunce).
enum class Planet { Slunce, Venuse, Merkur, Mesic, Saturn, Jupiter, Mars };
inline constexpr int PlanetKinds = 7;

// The name as the tables spell it, Windows-1250 ("Akaša", "Venuše").
std::string TattvaName(Tattva tattva);
std::string PlanetName(Planet planet);

// The tattva or planet whose table label begins `cell` (a "t.txt" line, a
// minute row's tattva cell, a "t1.txt" line or a planet cell); nothing when
// no label does.
std::optional<Tattva> TattvaOfCell(std::string_view cell);
std::optional<Planet> PlanetOfCell(std::string_view cell);
