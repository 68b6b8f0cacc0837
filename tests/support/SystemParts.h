// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The few system calls the tests make themselves, one file per system:
// SystemPartsPosix.cpp, SystemPartsWindows.cpp.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace test_support {

// Whether the system has named pipes in its folders (FIFOs); why not, when not.
bool HasFifos();
QString NoFifosReason();
// Makes a FIFO at `path`; true when made.
bool MakeFifo(const QString& path);
// Opens the FIFO at `path` for writing without waiting and closes it again,
// which ends the wait of a reader that opened it; nothing where the system
// has no FIFOs.
void TouchFifoForWriting(const QString& path);

// A device that takes every write and holds nothing: /dev/null, Windows' NUL.
QString NullDevice();
// Whether `path` names a character device (/dev/null; NUL, CON), as the
// system itself tells.
bool IsCharacterDevice(const QString& path);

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

// Runs a program of this machine (poppler's pdftotext, ...) and gives what it
// printed on its standard output. `failure` stays empty when it ran and ended
// with status 0, and says why not otherwise (not found, its status and
// standard error, no end within two minutes). Arguments that are paths of
// this system are handed over as the program reads them. On POSIX through
// QProcess. Under Wine the program is the Unix one, which a Windows program
// starts only by its Unix path and without a handle to wait on: a Unix shell
// runs it, with its output and then its status written to files that the
// test waits for; a Windows path becomes the Unix path Wine maps it to.
QByteArray RunHostProgram(const QString& name, const QStringList& arguments, QString& failure);

}  // namespace test_support
