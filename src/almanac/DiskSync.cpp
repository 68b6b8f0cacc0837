// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "almanac/DiskSync.h"

#include "text/FileSystem.h"

// Flushes files and folders through the installed file system, taking only code 0 as success; a
// file's handle is closed even when its sync failed.
bool SyncFile(const std::string& path)
{
    FileSystem& files = CurrentFileSystem();
    int handle = -1;
    if (files.OpenRead(path, handle) != 0)
        return false;
    const bool synced = files.Sync(handle) == 0;
    return files.Close(handle) == 0 && synced;
}

bool SyncFolder(const std::string& path) { return CurrentFileSystem().SyncFolder(path.empty() ? "." : path) == 0; }
