// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows: every path crosses to the system as UTF-16, so a name with Czech
// letters is the same file whatever the user's code page; "c:\dech\s.dat" is
// the real drive C (a test maps it to a scratch folder through the
// services' driveC or $OMBRAVA_DRIVE_C).

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "text/Cp1250.h"
#include "text/NativeFiles.h"
#include "text/Services.h"
#include "text/WideTextWindows.h"

namespace {

using windows_text::Narrow;
using windows_text::Wide;

// errno for the last failed Windows call.
void SetErrnoFromSystem() { errno = windows_text::SystemError(); }

// Whether `path` already lies in `folder` (a mapped drive C that is itself
// on drive C, as a test's scratch folder in %TEMP%): Windows' names, so case
// and the kind of slash do not count.
bool Inside(const std::string& path, const std::string& folder)
{
    if (path.size() <= folder.size())
        return false;
    const auto same = [](char a, char b) {
        const auto fold = [](char c) {
            return c == '\\' ? '/' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        };
        return fold(a) == fold(b);
    };
    return std::equal(folder.begin(), folder.end(), path.begin(), same) &&
           (path[folder.size()] == '/' || path[folder.size()] == '\\');
}

}  // namespace

std::string SystemPath(std::string_view name)
{
    std::string path = ToUtf8(name);
    std::string driveC = CurrentServices().driveC;
    if (driveC.empty()) {
        // The tests' scratch drive C, as elsewhere; unset, the real one.
        if (const wchar_t* mapped = _wgetenv(L"OMBRAVA_DRIVE_C"))
            driveC = Narrow(mapped);
    }
    const bool onDriveC =
        path.size() >= 3 && (path[0] == 'c' || path[0] == 'C') && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    if (onDriveC && !driveC.empty()) {
        std::string folder = driveC;
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        if (Inside(path, folder))
            return path;
        // Mapped as elsewhere: the folder, then the rest with '/'.
        path = folder + path.substr(2);
        for (std::size_t i = folder.size(); i < path.size(); ++i) {
            if (path[i] == '\\')
                path[i] = '/';
        }
    }
    return path;
}

std::FILE* OpenSystemFile(const std::string& path, const char* mode)
{
    if (std::strchr(mode, 'x') == nullptr)
        return _wfopen(Wide(path).c_str(), Wide(mode).c_str());
    // The C runtime's fopen knows no "x": a new file only, by _wopen.
    int flags = _O_CREAT | _O_EXCL | _O_BINARY | (std::strchr(mode, '+') ? _O_RDWR : _O_WRONLY);
    const int fd = _wopen(Wide(path).c_str(), flags, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::string rest;
    for (const char* c = mode; *c; ++c) {
        if (*c != 'x')
            rest += *c;
    }
    std::FILE* file = _fdopen(fd, rest.c_str());
    if (!file)
        _close(fd);
    return file;
}

int ReplaceSystemFileNamed(const char* from, const char* to)
{
    if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    SetErrnoFromSystem();
    return -1;
}

bool IsSystemDevice(const std::string& path)
{
    // Asked for no access, the device opens without being touched.
    const HANDLE handle = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool device = GetFileType(handle) == FILE_TYPE_CHAR;
    CloseHandle(handle);
    return device;
}

std::string UserHomeFolder()
{
    const wchar_t* profile = _wgetenv(L"USERPROFILE");
    std::string home = profile ? Narrow(profile) : std::string();
    return home.empty() ? "." : home;
}

void WriteStandardStreamsAsIs()
{
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
