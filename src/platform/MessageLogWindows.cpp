// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <QDir>
#include <QFile>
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

// Copies what the program writes to stderr into the log and the debugger's
// channel, until the program ends.
void Forward(HANDLE pipe, QString path)
{
    QFile log(path);
    const bool fresh = QFile(path).size() > kLogLimit;
    const bool open = log.open(QIODevice::WriteOnly | (fresh ? QIODevice::Truncate : QIODevice::Append));
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(pipe, chunk, sizeof chunk - 1, &got, nullptr) && got > 0) {
        if (open) {
            log.write(chunk, got);
            log.flush();
        }
        chunk[got] = '\0';
        OutputDebugStringW(QString::fromUtf8(chunk, int(got)).toStdWString().c_str());
    }
    CloseHandle(pipe);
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
    std::thread(Forward, readEnd, LogPath()).detach();
}

}  // namespace platform
