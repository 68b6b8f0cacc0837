// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "almanac/DiskSync.h"

#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

bool SyncOpened(const std::string& path, int flags)
{
    const int fd = _open(path.c_str(), flags);
    if (fd < 0)
        return false;
    const bool synced = _commit(fd) == 0;
    return _close(fd) == 0 && synced;
}

#else

bool SyncOpened(const std::string& path, int flags)
{
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

#endif

}  // namespace

#ifdef _WIN32

bool SyncFile(const std::string& path) { return SyncOpened(path, _O_RDWR | _O_BINARY); }

// Windows writes a folder's entries with the files; there is nothing to open.
bool SyncFolder(const std::string&) { return true; }

#else

bool SyncFile(const std::string& path) { return SyncOpened(path, O_RDONLY); }

bool SyncFolder(const std::string& path) { return SyncOpened(path.empty() ? "." : path, O_RDONLY | O_DIRECTORY); }

#endif
