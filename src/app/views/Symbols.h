// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The colours and symbols of the tattvas and planets, drawn with QPainter
// (no picture files), for the Nyní window, the day picture and the tray.

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>

#include <string>

#include "state/Rulers.h"

class QPainter;

namespace app {

// Prithivi yellow, Apas silver, Tejas red, Wayu blue, Akaša indigo.
QColor TattvaColor(Tattva tattva);
// Draws the tattva's traditional figure in its colour, centred in `box`:
// a square, a crescent, a triangle, a circle, an egg.
void DrawTattvaSymbol(QPainter& painter, const QRectF& box, Tattva tattva);
// The tattva's figure as an icon (the tray's picture), sharp at every size.
QIcon TattvaIcon(Tattva tattva);
// The planet's astronomical sign (☉ ☽ ♂ ☿ ♃ ♀ ♄).
QString PlanetSymbol(Planet planet);
// The font family that has the planet signs.
QString SymbolFontFamily();
// The names as the tables spell them, as Qt text.
QString TattvaText(Tattva tattva);
QString PlanetText(Planet planet);
// The day's ruler sentence (Label11's caption, Windows-1250) as the windows
// show it: "tatva: Apas", without the underscore of the day view's caption.
QString DayCaptionText(const std::string& caption);

}  // namespace app
