// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DesktopOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QUrl>

#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

// Exit status that the watcher reports when the handler could not be
// started or did not exit by itself.
constexpr unsigned char NotStarted = 127;
constexpr unsigned char NoExit = 128;

// Starts `program path` in a new session through a watcher process, which
// writes the handler's exit status as one byte to `statusFd` and ends. Only
// async-signal-safe calls happen after the fork. Returns the watcher's pid,
// or -1.
pid_t StartWatched(const QByteArray& program, const QByteArray& path, int statusFd, int readFd)
{
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(path.constData()), nullptr};
    const pid_t watcher = fork();
    if (watcher != 0)
        return watcher;
    close(readFd);
    setsid();
    unsigned char code = NotStarted;
    const pid_t handler = fork();
    if (handler == 0) {
        close(statusFd);
        execv(argv[0], argv);
        _exit(NotStarted);
    }
    int status = 0;
    if (handler > 0 && waitpid(handler, &status, 0) == handler)
        code = WIFEXITED(status) ? static_cast<unsigned char>(WEXITSTATUS(status)) : NoExit;
    [[maybe_unused]] const ssize_t written = write(statusFd, &code, 1);
    _exit(0);
}

}  // namespace

void OpenWithDesktop(const QString& path, std::function<void(bool opened)> done, const QString& opener)
{
    const QString program = opener.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : opener;
    if (!program.isEmpty()) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) == 0) {
            const pid_t watcher = StartWatched(QFile::encodeName(program), QFile::encodeName(path), fds[1], fds[0]);
            close(fds[1]);
            if (watcher > 0) {
                auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, QCoreApplication::instance());
                QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                                 [notifier, fd = fds[0], watcher, program, done = std::move(done)] {
                                     unsigned char code = NotStarted;
                                     const bool reported = read(fd, &code, 1) == 1;
                                     notifier->setEnabled(false);
                                     notifier->deleteLater();
                                     close(fd);
                                     waitpid(watcher, nullptr, 0);
                                     const bool opened = reported && code == 0;
                                     if (!opened)
                                         std::fprintf(stderr, "Ombrava: %s skončil s kódem %d, soubor neotevřel.\n",
                                                      QFile::encodeName(program).constData(), code);
                                     if (done)
                                         done(opened);
                                 });
                return;
            }
            close(fds[0]);
        }
        std::perror("Ombrava: xdg-open nelze spustit");
        if (done)
            done(false);
        return;
    }
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (done)
        done(opened);
}

// WordPad is a Windows program.
bool OpenWithWordpad(const QString& /*fileName*/) { return false; }

}  // namespace platform
