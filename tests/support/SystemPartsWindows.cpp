// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "SystemParts.h"

namespace test_support {

namespace {

// Wine's own calls between its paths and the Unix ones (kernel32), absent
// on Windows itself.
using UnixNameCall = char*(CDECL*)(const wchar_t*);
using DosNameCall = wchar_t*(CDECL*)(const char*);

template <typename Call>
Call WineCall(const char* name)
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel != nullptr ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(kernel, name))) : nullptr;
}

// The Unix path that Wine maps the Windows `path` to; empty when there is none.
QString UnixPath(const QString& path)
{
    static const auto call = WineCall<UnixNameCall>("wine_get_unix_file_name");
    if (call == nullptr)
        return {};
    char* unix = call(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()));
    if (unix == nullptr)
        return {};
    const QString result = QString::fromUtf8(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// The Windows path of the Unix `path`; empty when Wine maps it to none.
QString DosPath(const QString& path)
{
    static const auto call = WineCall<DosNameCall>("wine_get_dos_file_name");
    if (call == nullptr)
        return {};
    wchar_t* dos = call(path.toUtf8().constData());
    if (dos == nullptr)
        return {};
    const QString result = QString::fromWCharArray(dos);
    HeapFree(GetProcessHeap(), 0, dos);
    return result;
}

// `text` quoted for the Unix shell.
QString ShellQuoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// The Unix program `name` in the system's folders of programs, by its Unix path.
QString UnixProgram(const QString& name)
{
    for (const char* folder : {"/usr/local/bin", "/usr/bin", "/bin"}) {
        const QString unix = QString::fromLatin1(folder) + QLatin1Char('/') + name;
        const QString dos = DosPath(unix);
        if (!dos.isEmpty() && QFileInfo(dos).isFile())
            return unix;
    }
    return {};
}

// Starts the Unix shell on `script` (a Unix path), with no window.
bool StartUnixShell(const QString& script)
{
    const QString shell = DosPath(QStringLiteral("/bin/sh"));
    if (shell.isEmpty())
        return false;
    std::wstring line = L"sh \"" + script.toStdWString() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(reinterpret_cast<const wchar_t*>(shell.utf16()), line.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started))
        return false;
    // Wine gives no handle of a Unix process: its end shows as a file.
    if (started.hProcess != nullptr)
        CloseHandle(started.hProcess);
    if (started.hThread != nullptr)
        CloseHandle(started.hThread);
    return true;
}

// Waits until `file` stands in `folder` (both Windows paths), woken by the
// folder's change notices, for at most `deadline`.
bool WaitForFile(const QString& folder, const QString& file, QDeadlineTimer deadline)
{
    const HANDLE changes =
        FindFirstChangeNotificationW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(folder).utf16()), FALSE,
                                     FILE_NOTIFY_CHANGE_FILE_NAME);
    bool found = QFile::exists(file);
    while (!found && !deadline.hasExpired()) {
        // A notice may come before the wait begins: look again at least every 200 ms.
        const qint64 left = std::min<qint64>(deadline.remainingTime(), 200);
        if (changes != INVALID_HANDLE_VALUE) {
            WaitForSingleObject(changes, static_cast<DWORD>(left));
            FindNextChangeNotification(changes);
        } else {
            Sleep(static_cast<DWORD>(left));
        }
        found = QFile::exists(file);
    }
    if (changes != INVALID_HANDLE_VALUE)
        FindCloseChangeNotification(changes);
    return found;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the program wrote, once its status stands in `dir`; `failure` set
// unless that status is 0.
QByteArray Finished(const QString& name, const QTemporaryDir& dir, QString& failure)
{
    const QByteArray status = Contents(dir.filePath(QStringLiteral("status"))).trimmed();
    if (status != "0")
        failure = QStringLiteral("%1 ended with status %2: %3")
                      .arg(name, QString::fromLatin1(status),
                           QString::fromUtf8(Contents(dir.filePath(QStringLiteral("err")))));
    return Contents(dir.filePath(QStringLiteral("out")));
}

}  // namespace

bool HasFifos() { return false; }

QString NoFifosReason()
{
    return QStringLiteral("Windows has no FIFOs in its folders (its named pipes live only under \\\\.\\pipe\\)");
}

bool MakeFifo(const QString& /*path*/) { return false; }

void TouchFifoForWriting(const QString& /*path*/) {}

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

QString NullDevice() { return QStringLiteral("NUL"); }

bool IsCharacterDevice(const QString& path)
{
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool device = GetFileType(file) == FILE_TYPE_CHAR;
    CloseHandle(file);
    return device;
}

bool WindowsPaths() { return true; }

bool OffscreenFontsDifferFromLinux() { return true; }

bool RunsAsRoot() { return false; }

QByteArray SystemLineEnds(const QByteArray& lines)
{
    QByteArray crlf = lines;
    return crlf.replace("\n", "\r\n");
}

QByteArray RunHostProgram(const QString& name, const QStringList& arguments, QString& failure)
{
    failure.clear();
    const QString program = UnixProgram(name);
    if (program.isEmpty()) {
        failure = name + QStringLiteral(" missing (looked for in /usr/local/bin, /usr/bin, /bin through Wine)");
        return {};
    }
    const QTemporaryDir dir;
    const QString unixDir = UnixPath(dir.path());
    if (!dir.isValid() || unixDir.isEmpty()) {
        failure = QStringLiteral("no scratch folder with a Unix path for %1").arg(name);
        return {};
    }
    static const QRegularExpression windowsPath(QStringLiteral("^[A-Za-z]:[/\\\\]"));
    QStringList words{ShellQuoted(program)};
    for (const QString& argument : arguments)
        words << ShellQuoted(windowsPath.match(argument).hasMatch() ? UnixPath(argument) : argument);
    const QString out = ShellQuoted(unixDir + QStringLiteral("/out"));
    const QString err = ShellQuoted(unixDir + QStringLiteral("/err"));
    const QString part = ShellQuoted(unixDir + QStringLiteral("/status.part"));
    const QString status = ShellQuoted(unixDir + QStringLiteral("/status"));
    QFile script(dir.filePath(QStringLiteral("run.sh")));
    if (!script.open(QIODevice::WriteOnly)) {
        failure = QStringLiteral("run.sh for %1 not written: %2").arg(name, script.errorString());
        return {};
    }
    script.write(QStringLiteral("%1 > %2 2> %3\necho $? > %4\nmv %4 %5\n")
                     .arg(words.join(QLatin1Char(' ')), out, err, part, status)
                     .toUtf8());
    script.close();
    if (!StartUnixShell(unixDir + QStringLiteral("/run.sh"))) {
        failure = QStringLiteral("/bin/sh not started for %1 (error %2)").arg(name).arg(GetLastError());
        return {};
    }
    if (!WaitForFile(dir.path(), dir.filePath(QStringLiteral("status")), QDeadlineTimer(120000))) {
        failure = name + QStringLiteral(" did not end within two minutes");
        return {};
    }
    return Finished(name, dir, failure);
}

}  // namespace test_support
