// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <cstdlib>

#include "SystemParts.h"

namespace test_support {

bool HasFifos() { return false; }

QString NoFifosReason()
{
    return QStringLiteral("Windows has no FIFOs in its folders (its named pipes live only under \\\\.\\pipe\\)");
}

bool MakeFifo(const QString& /*path*/) { return false; }

bool HasSymbolicLinks() { return false; }

QString NoSymbolicLinksReason()
{
    return QStringLiteral(
        "Windows makes a symbolic link only with a privilege that a user does not hold "
        "(QFile::link makes a shortcut, .lnk)");
}

QString FolderIsAFileError() { return QStringLiteral("No such file or directory"); }

void KillThisProcess()
{
    // An NTSTATUS failure code, as a process ended by the system has; a
    // parent (QProcess) takes it for a crash.
    TerminateProcess(GetCurrentProcess(), 0xC0000001);
    std::abort();
}

bool WindowsPaths() { return true; }

bool OffscreenFontsDifferFromLinux() { return true; }

bool RunsAsRoot() { return false; }

QByteArray SystemLineEnds(const QByteArray& lines)
{
    QByteArray crlf = lines;
    return crlf.replace("\n", "\r\n");
}

}  // namespace test_support
