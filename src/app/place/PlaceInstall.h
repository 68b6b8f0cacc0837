// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The remembered place as an almanac's install carries it in its journal
// (almanac/AlmanacInstall.h): the note of a place, and the memory that
// applies such a note to the settings.

#include <optional>
#include <string>

#include "almanac/AlmanacInstall.h"
#include "platform/Place.h"

// The remembered place as the journal carries it: `place`, or the sample when nothing.
std::string PlaceNote(const std::optional<platform::Place>& place);

// Remembers the place of a note (the sample: forgets the chosen one; empty:
// nothing); false for a note that is no place.
bool ApplyPlaceNote(const std::string& note);

// The place memory of the settings (platform/Place.h): ApplyPlaceNote, and
// the sample in use while no place was chosen.
PlaceMemory RememberedPlaceMemory();
