// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The file system of Windows: the C runtime's descriptors on wide-string
// paths, _commit for the flush, MoveFileExW for the replace in one step.

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "text/FileSystem.h"
#include "text/WideTextWindows.h"

namespace {

using windows_text::Narrow;
using windows_text::SystemError;
using windows_text::Wide;

int LastError() { return errno != 0 ? errno : EIO; }

// Whether `path` names a character device (NUL, CON, COM1, in any folder):
// their attributes say nothing of it (NUL's are those of an archived file),
// the type of a handle does. The handle is opened for no access, which
// neither waits nor touches the device.
bool IsCharacterDevice(const std::string& path)
{
    const HANDLE file = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool device = GetFileType(file) == FILE_TYPE_CHAR;
    CloseHandle(file);
    return device;
}

int Open(const std::string& path, int flags, int& handle)
{
    errno = 0;
    const int fd = _wopen(Wide(path).c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return LastError();
    handle = fd;
    return 0;
}

class WindowsFileSystem final : public FileSystem {
public:
    int KindOf(const std::string& path, FileKind& kind) override
    {
        const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            kind = FileKind::Missing;
            const int code = SystemError();
            return code == ENOENT ? 0 : code;
        }
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            kind = FileKind::Link;
        else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            kind = FileKind::Folder;
        else if ((attributes & FILE_ATTRIBUTE_DEVICE) || IsCharacterDevice(path))
            kind = FileKind::Device;
        else
            kind = FileKind::Regular;
        return 0;
    }

    int OpenRead(const std::string& path, int& handle) override
    {
        int fd = -1;
        if (const int code = Open(path, _O_RDONLY, fd); code != 0)
            return code;
        struct _stat64 info {};
        if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
            _close(fd);
            return NotRegularFile;
        }
        handle = fd;
        return 0;
    }

    int Read(int handle, char* buffer, std::size_t size, std::size_t& got) override
    {
        errno = 0;
        const int n = _read(handle, buffer, static_cast<unsigned>(size > 1u << 30 ? 1u << 30 : size));
        got = n > 0 ? static_cast<std::size_t>(n) : 0;
        return n < 0 ? LastError() : 0;
    }

    int CreateNew(const std::string& path, int& handle) override
    {
        return Open(path, _O_WRONLY | _O_CREAT | _O_EXCL, handle);
    }

    int OpenWrite(const std::string& path, int& handle) override
    {
        return Open(path, _O_WRONLY | _O_CREAT | _O_TRUNC, handle);
    }

    int Write(int handle, std::string_view bytes) override
    {
        while (!bytes.empty()) {
            errno = 0;
            const unsigned chunk = static_cast<unsigned>(bytes.size() > 1u << 30 ? 1u << 30 : bytes.size());
            const int n = _write(handle, bytes.data(), chunk);
            if (n <= 0)
                return LastError();
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return 0;
    }

    // Windows flushes a file only through a handle that may write
    // (FlushFileBuffers); a file opened to read was flushed by its writer,
    // and MoveFileExW writes through when it is put in place.
    int Sync(int handle) override
    {
        errno = 0;
        if (_commit(handle) == 0)
            return 0;
        return errno == EBADF || errno == EACCES ? 0 : LastError();
    }

    int Close(int handle) override
    {
        errno = 0;
        return _close(handle) == 0 ? 0 : LastError();
    }

    // MoveFileExW's MOVEFILE_WRITE_THROUGH has flushed the new name: Windows
    // has no folder to flush beside it.
    int SyncFolder(const std::string& /*folder*/) override { return 0; }

    int Replace(const std::string& from, const std::string& to) override
    {
        if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 0;
        return SystemError();
    }

    int Remove(const std::string& path) override
    {
        if (DeleteFileW(Wide(path).c_str()))
            return 0;
        return SystemError();
    }

    int Names(const std::string& folder, std::vector<std::string>& names) override
    {
        names.clear();
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW(Wide(folder + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : SystemError();
        do {
            const std::wstring_view name = found.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(Narrow(found.cFileName));
        } while (FindNextFileW(search, &found));
        const int code = GetLastError() == ERROR_NO_MORE_FILES ? 0 : SystemError();
        FindClose(search);
        return code;
    }
};

}  // namespace

FileSystem& SystemFileSystem()
{
    static WindowsFileSystem system;
    return system;
}
