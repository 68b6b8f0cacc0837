// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The few system calls the tests make themselves, one file per system:
// SystemPartsPosix.cpp, SystemPartsWindows.cpp.

#include <QByteArray>
#include <QString>

namespace test_support {

// Whether the system has named pipes in its folders (FIFOs); why not, when not.
bool HasFifos();
QString NoFifosReason();
// Makes a FIFO at `path`; true when made.
bool MakeFifo(const QString& path);

// Whether a test can make symbolic links (QFile::link, std::filesystem); why
// not, when not.
bool HasSymbolicLinks();
QString NoSymbolicLinksReason();

// The C runtime's words for a path one of whose folders is a file
// (strerror of ENOTDIR on POSIX, of ENOENT on Windows).
QString FolderIsAFileError();

// Ends this process at once, as kill -9 would (TerminateProcess on Windows):
// no handler, no flush, no destructor runs.
[[noreturn]] void KillThisProcess();

// True where paths are Windows' own: "\\" stays, and drive C is the real one
// unless a test maps it.
bool WindowsPaths();

// True when the tests run as the system's superuser (whom permissions do not
// shut out); never on Windows, where permissions are not POSIX's.
bool RunsAsRoot();

// `lines` with the line ends the system's own text files have, as QSettings
// writes an INI file: LF here, CR LF on Windows.
QByteArray SystemLineEnds(const QByteArray& lines);

// True where the offscreen platform neither picks faces nor hints as it does
// on Linux (through fontconfig): Qt's FreeType font database on Windows
// (tests/app/LinuxFaces.h).
bool OffscreenFontsDifferFromLinux();

}  // namespace test_support
