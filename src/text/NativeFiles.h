// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The paths of the system and the few file calls outside the FileSystem seam
// (text/FileSystem.h), on the operating-system paths NativePath makes (UTF-8):
// POSIX in NativeFilesPosix.cpp; Windows in NativeFilesWindows.cpp, where a
// path becomes a wide string and a file replaces another with MoveFileExW.
// Failures leave errno set.

#include <cstdio>
#include <string>
#include <string_view>

// The operating-system path of a Windows-1250 file name (see TextFile.h).
std::string SystemPath(std::string_view name);

// std::fopen's modes, "x" (fail when the file exists) included.
std::FILE* OpenSystemFile(const std::string& path, const char* mode);

// As std::rename, but replacing the target on every system: 0 when done.
int ReplaceSystemFileNamed(const char* from, const char* to);

// True for a name that the system takes for a device where no file stands
// (Windows' NUL, CON, COM1...); never on POSIX, whose devices are files.
bool IsSystemDevice(const std::string& path);

// The user's own folder ($HOME, %USERPROFILE% on Windows), UTF-8; "." when
// the system names none.
std::string UserHomeFolder();

// Standard output and error take the bytes as written (Windows' C runtime
// would turn each "\n" into "\r\n"), so the commands print the same on
// every system.
void WriteStandardStreamsAsIs();
