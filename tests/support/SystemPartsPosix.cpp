// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemParts.h"

#include <QFile>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

bool HasFifos() { return true; }

QString NoFifosReason() { return {}; }

bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

void KillThisProcess()
{
    std::raise(SIGKILL);
    std::abort();
}

bool WindowsPaths() { return false; }

bool OffscreenFontsDifferFromLinux() { return false; }

bool HasSymbolicLinks() { return true; }

QString NoSymbolicLinksReason() { return {}; }

QString FolderIsAFileError() { return QStringLiteral("Not a directory"); }

bool RunsAsRoot() { return ::geteuid() == 0; }

QByteArray SystemLineEnds(const QByteArray& lines) { return lines; }

}  // namespace test_support
