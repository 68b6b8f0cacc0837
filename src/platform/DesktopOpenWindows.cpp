// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>
#include <shellapi.h>

#include <QDir>

#include <cstdio>
#include <utility>

#include "platform/DesktopOpen.h"

namespace platform {

namespace {

std::wstring Wide(const QString& text) { return text.toStdWString(); }

// ShellExecuteW: true when the program for the file started.
bool ShellOpen(const std::wstring& file, const std::wstring& parameters)
{
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(), nullptr, SW_SHOWNORMAL));
    return result > 32;
}

// The shell knows WordPad by its App Paths entry (it is not on the search
// path, and newer Windows no longer ships it).
bool WordpadInstalled()
{
    HKEY key = nullptr;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        if (RegOpenKeyExW(root, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\wordpad.exe", 0, KEY_READ,
                          &key) == ERROR_SUCCESS) {
            RegCloseKey(key);
            return true;
        }
    }
    return false;
}

}  // namespace

void OpenWithDesktop(const QString& path, std::function<void(bool opened)> done, const QString& /*opener*/)
{
    const bool opened = ShellOpen(Wide(QDir::toNativeSeparators(path)), {});
    if (!opened)
        std::fprintf(stderr, "Ombrava: Windows nemá pro %s žádný program.\n", path.toUtf8().constData());
    if (done)
        done(opened);
}

bool OpenWithWordpad(const QString& fileName)
{
    if (!WordpadInstalled())
        return false;
    return ShellOpen(L"wordpad.exe", Wide(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(fileName))));
}

}  // namespace platform
