// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The file system of POSIX systems: open, read, write, fsync and rename.

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/FileSystem.h"

namespace {

int LastError() { return errno != 0 ? errno : EIO; }

FileKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISLNK(mode))
        return FileKind::Link;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Other;
}

// An open that fails on EINTR is tried again.
int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd = -1;
    do {
        errno = 0;
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

class PosixFileSystem final : public FileSystem {
public:
    int KindOf(const std::string& path, FileKind& kind) override
    {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0) {
            kind = KindOfMode(info.st_mode);
            return 0;
        }
        kind = FileKind::Missing;
        return errno == ENOENT || errno == ENOTDIR ? 0 : LastError();
    }

    int OpenRead(const std::string& path, int& handle) override
    {
        // O_NONBLOCK: a FIFO without a writer opens at once instead of
        // waiting; fstat then refuses it as every other special file.
        const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return LastError();
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            const int code = S_ISREG(info.st_mode) ? LastError() : NotRegularFile;
            ::close(fd);
            return code;
        }
        handle = fd;
        return 0;
    }

    int Read(int handle, char* buffer, std::size_t size, std::size_t& got) override
    {
        ssize_t n = 0;
        do {
            errno = 0;
            n = ::read(handle, buffer, size);
        } while (n < 0 && errno == EINTR);
        got = n > 0 ? static_cast<std::size_t>(n) : 0;
        return n < 0 ? LastError() : 0;
    }

    int CreateNew(const std::string& path, int& handle) override
    {
        // O_EXCL with O_CREAT never follows a link at the name; O_NOFOLLOW
        // says so once more.
        const int fd =
            OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0)
            return LastError();
        handle = fd;
        return 0;
    }

    int OpenWrite(const std::string& path, int& handle) override
    {
        const int fd =
            OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0)
            return LastError();
        // Open without waiting; written as any file is.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        handle = fd;
        return 0;
    }

    int Write(int handle, std::string_view bytes) override
    {
        while (!bytes.empty()) {
            errno = 0;
            const ssize_t n = ::write(handle, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return LastError();
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return 0;
    }

    int Sync(int handle) override
    {
        errno = 0;
        return ::fsync(handle) == 0 ? 0 : LastError();
    }

    int Close(int handle) override
    {
        errno = 0;
        // After EINTR the descriptor is gone on Linux: never closed twice.
        return ::close(handle) == 0 || errno == EINTR ? 0 : LastError();
    }

    int SyncFolder(const std::string& folder) override
    {
        const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return LastError();
        errno = 0;
        const bool synced = ::fsync(fd) == 0;
        // Some file systems keep no folder on a disk to flush.
        const int code = synced || errno == EINVAL || errno == ENOTSUP ? 0 : LastError();
        ::close(fd);
        return code;
    }

    int Replace(const std::string& from, const std::string& to) override
    {
        errno = 0;
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : LastError();
    }

    int Remove(const std::string& path) override
    {
        errno = 0;
        return ::unlink(path.c_str()) == 0 ? 0 : LastError();
    }

    // Read directly, without the C++ library's filesystem (and its share of
    // the program's memory): the working folder is listed at every start.
    int Names(const std::string& folder, std::vector<std::string>& names) override
    {
        names.clear();
        errno = 0;
        DIR* entries = ::opendir(folder.c_str());
        if (entries == nullptr)
            return LastError();
        errno = 0;
        while (const dirent* entry = ::readdir(entries)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                names.emplace_back(name);
            errno = 0;
        }
        const int code = errno;
        ::closedir(entries);
        return code;
    }
};

}  // namespace

FileSystem& SystemFileSystem()
{
    static PosixFileSystem system;
    return system;
}
