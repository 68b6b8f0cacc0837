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

void KillThisProcess()
{
    TerminateProcess(GetCurrentProcess(), 137);
    std::abort();
}

bool WindowsPaths() { return true; }

bool RunsAsRoot() { return false; }

}  // namespace test_support
