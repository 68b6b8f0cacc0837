// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The install of an almanac into both places the program reads it from, with
// the remembered place that goes with it, as one step that survives a kill:
// the install's journal (almanac/AlmanacFiles.h) carries the place, and the
// next start or the next install finishes an install cut short. The place
// itself is remembered by the window's settings, which this layer does not
// see: the caller hands in how (PlaceMemory).

#include <functional>
#include <optional>
#include <string>

#include "almanac/AlmanacFiles.h"
#include "almanac/AlmanacMaker.h"

// How an install reaches the remembered place.
struct PlaceMemory {
    // True while no place was ever chosen: the sample almanac is in use.
    std::function<bool()> sampleInUse;
    // Remembers the place of a journal's note; false for a note that is no place.
    std::function<bool(const std::string& note)> apply;
};

// The copies the window installs (AlmanacCopiesIn): s.dat in the current
// folder, the window's working folder, and c:\dech\s.dat.
std::vector<std::string> AlmanacCopies();

// Where the first replacement of the sample keeps it: s.dat.ukazka in the working folder.
std::string KeptSamplePath();

// Puts `bytes` into both copies (AlmanacCopies), each old one kept as .bak,
// and remembers the place of `note` through `memory`, all or nothing. While
// the sample is in use, its working copy is kept as s.dat.ukazka first,
// unless that exists. `rename` as in WriteAllFiles.
FileFailure InstallAlmanac(const std::string& bytes, const std::string& note, const PlaceMemory& memory,
                           RenameFunction rename);

// The sample kept as s.dat.ukazka; nothing when it is missing, no regular
// file or not an almanac's size.
std::optional<std::string> KeptSample();

// At start: finishes an install a kill cut short, the remembered place with it.
void FinishInterruptedInstall(const PlaceMemory& memory);

namespace almanac {

// A place whose almanac is made: its coordinates, its zone (a tz id) and the year.
struct PlaceSite {
    double latitude = 0;
    double longitude = 0;
    std::string zone;
    int year = 0;
};

// The offset of the zone's standard (winter) time in `year`, in hours; empty
// for an unknown zone or one that keeps local mean time.
std::optional<double> StandardOffset(const std::string& zone, int year);

// The Czech sentence of a place that cannot have an almanac (UTF-8).
std::string RefusalSentence(const Refusal& refusal);

// Makes the almanac of `place` and installs it (InstallAlmanac with `note`):
// s.dat in the working folder and c:\dech\s.dat, both or neither, each old
// one kept as s.dat.bak, the place remembered through `memory`. Empty when
// installed, else why not in one Czech sentence (UTF-8), nothing changed.
std::string InstallPlace(const PlaceSite& place, const std::string& note, const PlaceMemory& memory,
                         RenameFunction rename);

}  // namespace almanac
