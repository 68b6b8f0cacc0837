// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The seams that every layer reaches the outside world through: the clock,
// the message boxes, the folder that drive C maps to and the write check of
// text files. What only one layer needs has a seam in that layer (the
// system's time zone in zones/TimeZones.h, the idle pace and the settings
// file in platform/, the cues and the rhythm dialog beside them). A struct of
// small seams in one slot (text/Seam.h): the clock starts as the system's and
// the boxes as silent ones, until main's SystemSeams installs the real boxes;
// tests install doubles through ScopedServices, which puts the previous set
// back when the scope ends, also when a check fails and leaves the test early.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "text/Clock.h"
#include "text/Conversions.h"
#include "text/Seam.h"

class DialogSeam;

// Boxes that nobody sees: every message is dropped (text/Dialogs.h).
DialogSeam& SilentDialogs();

struct Services {
    // The current local date and time.
    std::function<DateStamp()> clock = SystemStamp;
    // Where every message and error box goes (not owned, never null).
    DialogSeam* dialogs = &SilentDialogs();
    // The folder that "c:\" maps to off Windows; empty: $OMBRAVA_DRIVE_C, else
    // $XDG_DATA_HOME/ombrava/drive_c, else ~/.local/share/ombrava/drive_c.
    std::string driveC;
    // Called before every write of a TextFile open for writing, with the
    // file's name and the bytes about to be written, and before every step
    // of the almanac install (almanac/AlmanacFiles.h). A nonzero result fails
    // that write with this error code, as a full disk does; a test may also
    // end the process there, as a crash would. Empty: nothing is checked.
    std::function<int(const std::string& name, std::string_view bytes)> writeCheck;
};

// The slot of the set in use, and the set itself. Code reads it where it
// uses a seam, so a change takes effect at the next use.
seam::Slot<Services>& ServicesSlot();
inline Services& CurrentServices() { return *ServicesSlot(); }

// Installs a set of services of its own for the lifetime of the object and
// then puts back the set that was installed before. Starts from a copy of
// the installed set; change a seam through ->:
//     ScopedServices services;
//     services->clock = [] { return EncodeDate(2024, 12, 14); };
// Guards nest; the inner one must end first.
class ScopedServices : public seam::Holding<Services> {
public:
    ScopedServices() : Holding(ServicesSlot(), CurrentServices()) {}
    explicit ScopedServices(Services services) : Holding(ServicesSlot(), std::move(services)) {}

    Services* operator->() const { return &CurrentServices(); }
    Services& operator*() const { return CurrentServices(); }
};
