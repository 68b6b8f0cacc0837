// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The install of an almanac into both places the program reads it from, with
// the remembered place that goes with it, as one step that survives a kill:
// the install's journal (almanac/AlmanacFiles.h) carries the place, and the
// next start or the next install finishes an install cut short.

#include <optional>
#include <string>

#include "almanac/AlmanacFiles.h"
#include "platform/Place.h"

// s.dat in the working folder and the file c:\dech\s.dat maps to.
std::vector<std::string> AlmanacCopies();

// Where the first replacement of the sample keeps it: s.dat.ukazka in the working folder.
std::string KeptSamplePath();

// The remembered place as the journal carries it: `place`, or the sample when nothing.
std::string PlaceNote(const std::optional<platform::Place>& place);

// Remembers the place of a note (the sample: forgets the chosen one; empty:
// nothing); false for a note that is no place.
bool ApplyPlaceNote(const std::string& note);

// Puts `bytes` into both copies, each old one kept as .bak, and remembers the
// place of `note`, all or nothing. While the sample is in use (no place was
// ever chosen), its working copy is kept as s.dat.ukazka first, unless that
// exists. `rename` as in WriteAllFiles.
FileFailure InstallAlmanac(const std::string& bytes, const std::string& note, RenameFunction rename);

// The sample kept as s.dat.ukazka; nothing when it is missing, no regular
// file or not an almanac's size.
std::optional<std::string> KeptSample();

// At start: finishes an install a kill cut short, the remembered place with it.
void FinishInterruptedInstall();
