// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SystemParts.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

// Answers the tests' questions about a POSIX system with direct system calls or fixed values, and
// runs host programs through QProcess. The functions keep no state between calls, so they need no
// set order.
bool HasFifos() { return true; }

QString NoFifosReason() { return {}; }

bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

void TouchFifoForWriting(const QString& path)
{
    // With no reader on the FIFO, O_NONBLOCK makes open fail at once with ENXIO, so
    // EndsWithoutWaitingOn has to repeat this call.
    if (const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
        ::close(fd);
}

void KillThisProcess()
{
    std::raise(SIGKILL);
    // Keeps the [[noreturn]] promise should raise ever return.
    std::abort();
}

QString NullDevice() { return QStringLiteral("/dev/null"); }

bool IsCharacterDevice(const QString& path)
{
    struct stat info {};
    // lstat does not follow links: a symbolic link to /dev/null gives false, as does a missing
    // path.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}

bool WindowsPaths() { return false; }

bool OffscreenFontsDifferFromLinux() { return false; }

bool HasSymbolicLinks() { return true; }

QString NoSymbolicLinksReason() { return {}; }

QString FolderIsAFileError() { return QStringLiteral("Not a directory"); }

bool RunsAsRoot() { return ::geteuid() == 0; }

QByteArray SystemLineEnds(const QByteArray& lines) { return lines; }

QByteArray RunHostProgram(const QString& name, const QStringList& arguments, QString& failure)
{
    failure.clear();
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        failure = name + QStringLiteral(" missing");
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        // kill does not wait for the end, so the second wait lets QProcess collect the child
        // first.
        process.kill();
        process.waitForFinished(5000);
        failure = name + QStringLiteral(" did not end within two minutes: ") + process.errorString();
        return {};
    }
    const QByteArray output = process.readAllStandardOutput();
    // The exit code means nothing after a crash, hence both checks. A program ending with status 1
    // sets `failure`, yet its output is still returned.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        failure = QStringLiteral("%1 ended with status %2: %3")
                      .arg(name)
                      .arg(process.exitCode())
                      .arg(QString::fromLocal8Bit(process.readAllStandardError()));
    return output;
}

}  // namespace test_support
