// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <string>
#include <thread>

#include "platform/MessageLog.h"

namespace platform {

namespace {

constexpr qint64 kLogLimit = 256 * 1024;

QString LogPath()
{
    const QString data = qEnvironmentVariable("LOCALAPPDATA");
    const QString folder = (data.isEmpty() ? QDir::homePath() : QDir::fromNativeSeparators(data)) + "/Ombrava";
    QDir().mkpath(folder);
    return folder + QStringLiteral("/ombrava.log");
}

// The log opened for appending, or begun anew once it is too long; an
// invalid handle when it cannot be opened.
HANDLE OpenLog(const QString& path)
{
    const bool fresh = QFileInfo(path).size() > kLogLimit;
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    HANDLE log = CreateFileW(name.c_str(), fresh ? GENERIC_WRITE : FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                             fresh ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        OutputDebugStringW((L"Ombrava: nelze zapsat " + name + L"\n").c_str());
    return log;
}

// Copies what the program writes to stderr into the log and the debugger's
// channel, until the program ends. Nothing of Qt's is used on this thread:
// started before the application, it would otherwise become Qt's main one.
void Forward(HANDLE pipe, HANDLE log)
{
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(pipe, chunk, sizeof chunk - 1, &got, nullptr) && got > 0) {
        DWORD written = 0;
        if (log != INVALID_HANDLE_VALUE)
            WriteFile(log, chunk, got, &written, nullptr);
        wchar_t wide[sizeof chunk];
        const int length = MultiByteToWideChar(CP_UTF8, 0, chunk, int(got), wide, int(sizeof chunk) - 1);
        wide[length > 0 ? length : 0] = L'\0';
        OutputDebugStringW(wide);
    }
    CloseHandle(pipe);
    if (log != INVALID_HANDLE_VALUE)
        CloseHandle(log);
}

}  // namespace

void SendMessagesToLog()
{
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0))
        return;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(writeEnd), _O_WRONLY | _O_BINARY);
    if (fd < 0 || _dup2(fd, _fileno(stderr)) != 0) {
        CloseHandle(readEnd);
        CloseHandle(writeEnd);
        return;
    }
    _close(fd);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    std::thread(Forward, readEnd, OpenLog(LogPath())).detach();
}

}  // namespace platform
