// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/Rulers.h"

#include "state/RowCells.h"
#include "text/Cp1250.h"

namespace {

// Converts between the Tattva and Planet enums and the Windows-1250 names in the schedule lines.
// Both directions use a name's place in its array as the enum value, so each array must keep its
// enum's order.
const std::array<std::string, TattvaKinds>& TattvaNames()
{
    static const std::array<std::string, TattvaKinds> names = {"Akaša"_cp, "Wayu", "Tejas", "Prithivi", "Apas"};
    return names;
}

const std::array<std::string, PlanetKinds>& PlanetNames()
{
    static const std::array<std::string, PlanetKinds> names = {"Slunce", "Venuše"_cp, "Merkur", "Měsíc"_cp,
                                                               "Saturn", "Jupiter",   "Mars"};
    return names;
}

// The index of the name followed by ":" at `at` in `cell`.
template <std::size_t N>
std::optional<std::size_t> LabelAt(std::string_view cell, std::size_t at, const std::array<std::string, N>& names)
{
    for (std::size_t k = 0; k < N; ++k) {
        const std::string& name = names[k];
        // The strict length test comes first: it keeps substr from throwing and leaves a character
        // for the colon. "Mars" alone fails (4 > 4), while "Mars:    5:07" matches with the colon
        // at index 4.
        if (cell.size() > at + name.size() && cell.substr(at, name.size()) == name && cell[at + name.size()] == ':')
            return k;
    }
    return std::nullopt;
}

}  // namespace

std::string TattvaName(Tattva tattva) { return TattvaNames()[static_cast<std::size_t>(tattva)]; }

std::string PlanetName(Planet planet) { return PlanetNames()[static_cast<std::size_t>(planet)]; }

std::optional<Tattva> TattvaOfCell(std::string_view cell)
{
    // A "t.txt" line opens with the day ruler's text, so the label is sought further in, not at 0
    // as for planets.
    const auto k = LabelAt(cell, TattvaLabelAt, TattvaNames());
    return k ? std::optional<Tattva>(static_cast<Tattva>(*k)) : std::nullopt;
}

std::optional<Planet> PlanetOfCell(std::string_view cell)
{
    const auto k = LabelAt(cell, 0, PlanetNames());
    return k ? std::optional<Planet>(static_cast<Planet>(*k)) : std::nullopt;
}
