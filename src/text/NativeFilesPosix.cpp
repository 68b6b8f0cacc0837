// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/NativeFiles.h"

#include <cerrno>
#include <cstdlib>

#include "text/Cp1250.h"
#include "text/Services.h"

namespace {

// The folder that drive C maps to, when the services name none.
std::string DriveCFromEnvironment()
{
    // A variable that is set but empty counts as unset, here and below.
    if (const char* drive = std::getenv("OMBRAVA_DRIVE_C"); drive && *drive)
        return drive;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/ombrava/drive_c";
    return UserHomeFolder() + "/.local/share/ombrava/drive_c";
}

// The folder that drive C maps to.
std::string DriveCFolder()
{
    std::string folder = CurrentServices().driveC;
    if (folder.empty())
        folder = DriveCFromEnvironment();
    // SystemPath appends a rest that begins with "/", so trailing slashes go; a lone "/" is kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace

std::string SystemPath(std::string_view name)
{
    std::string path = ToUtf8(name);
    // Replacing single bytes is sound in UTF-8, where no byte of a multibyte character equals a
    // backslash.
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    // Tested after the slashes are turned: "C:\data\a.txt" is now "C:/data/a.txt", and substr(2)
    // keeps "/data/a.txt". A name such as "c:a.txt", with no separator after the colon, passes
    // through unmapped.
    const bool driveC = path.size() >= 3 && (path[0] == 'c' || path[0] == 'C') && path[1] == ':' && path[2] == '/';
    if (driveC)
        path = DriveCFolder() + path.substr(2);
    return path;
}

std::FILE* OpenSystemFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// POSIX rename already replaces an existing target.
int ReplaceSystemFileNamed(const char* from, const char* to) { return std::rename(from, to); }

bool IsSystemDevice(const std::string& /*path*/) { return false; }

std::string UserHomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

void WriteStandardStreamsAsIs() {}
