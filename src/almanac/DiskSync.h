// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Flushing what was written to the disk itself, so that a rename that follows
// never gives a name to data still only in memory; through the installed file
// system (text/FileSystem.h).

#include <string>

// Writes the regular file at `path` out to the disk; false when it cannot.
bool SyncFile(const std::string& path);

// Writes the folder's own entries (names just made, renamed or removed) out to
// the disk; false when it cannot.
bool SyncFolder(const std::string& path);
