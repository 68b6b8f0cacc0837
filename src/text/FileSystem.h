// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The file operations of the system, behind one seam: the text files, the
// day files, the exports, the pictures and the almanac are read and written
// through it. One implementation a platform (FileSystemPosix.cpp),
// installed from the start; tests install a double with ScopedFileSystem
// (a write that fails as a full disk does, a rename that fails).
//
// Paths are native (NativePath). Every call returns 0 or an error code
// (errno's codes, or NotRegularFile).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/Seam.h"

// What stands at a path; a link is not followed.
enum class FileKind { Missing, Regular, Folder, Link, Device, Fifo, Socket, Other };

// The code of an open that found something other than a regular file.
constexpr int NotRegularFile = 1001;

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // What stands at `path`; a failure to look gives its code and Missing.
    virtual int KindOf(const std::string& path, FileKind& kind) = 0;
    // Opens an existing regular file for reading. Never waits: a FIFO or a
    // device is opened without blocking and refused (NotRegularFile).
    virtual int OpenRead(const std::string& path, int& handle) = 0;
    // Reads up to `size` bytes; `got` 0 at the end.
    virtual int Read(int handle, char* buffer, std::size_t size, std::size_t& got) = 0;
    // Creates a new regular file for writing. Fails (EEXIST) when anything,
    // a link included, stands at `path`: nothing is ever written through a
    // link or into a file that was there before.
    virtual int CreateNew(const std::string& path, int& handle) = 0;
    // Opens `path` for writing, creating it or emptying it in place; never
    // waits for a reader.
    virtual int OpenWrite(const std::string& path, int& handle) = 0;
    // Writes all of `bytes`, or fails.
    virtual int Write(int handle, std::string_view bytes) = 0;
    // Flushes what was written to the disk.
    virtual int Sync(int handle) = 0;
    virtual int Close(int handle) = 0;
    // Flushes the folder's entries (a new name in it) to the disk.
    virtual int SyncFolder(const std::string& folder) = 0;
    // Gives file `from` the name `to` in one step, replacing a file of that
    // name; both stay as they were on failure.
    virtual int Replace(const std::string& from, const std::string& to) = 0;
    // Removes the name `path` (a link itself, never its target; never a folder).
    virtual int Remove(const std::string& path) = 0;
    // The names of everything in `folder` ("." and ".." left out), in the
    // order the system gives them.
    virtual int Names(const std::string& folder, std::vector<std::string>& names) = 0;
};

// The slot of the file system in use: the system's own from the start.
seam::Slot<FileSystem>& FileSystemSlot();
// The installed file system. Code reads it at every use.
inline FileSystem& CurrentFileSystem() { return *FileSystemSlot(); }

// The system's own file system (one file a platform).
FileSystem& SystemFileSystem();

// Installs `files` (not owned) for the lifetime of the guard, then puts the
// one before back. Guards nest; the inner one must end first.
class ScopedFileSystem : public seam::Scoped<FileSystem> {
public:
    explicit ScopedFileSystem(FileSystem& files) : Scoped(FileSystemSlot(), files) {}
};

// A file system that passes every call to the one installed before it; a
// test double overrides what it changes.
class PassingFileSystem : public FileSystem {
public:
    PassingFileSystem() : next_(CurrentFileSystem()) {}

    int KindOf(const std::string& path, FileKind& kind) override { return next_.KindOf(path, kind); }
    int OpenRead(const std::string& path, int& handle) override { return next_.OpenRead(path, handle); }
    int Read(int handle, char* buffer, std::size_t size, std::size_t& got) override
    {
        return next_.Read(handle, buffer, size, got);
    }
    int CreateNew(const std::string& path, int& handle) override { return next_.CreateNew(path, handle); }
    int OpenWrite(const std::string& path, int& handle) override { return next_.OpenWrite(path, handle); }
    int Write(int handle, std::string_view bytes) override { return next_.Write(handle, bytes); }
    int Sync(int handle) override { return next_.Sync(handle); }
    int Close(int handle) override { return next_.Close(handle); }
    int SyncFolder(const std::string& folder) override { return next_.SyncFolder(folder); }
    int Replace(const std::string& from, const std::string& to) override { return next_.Replace(from, to); }
    int Remove(const std::string& path) override { return next_.Remove(path); }
    int Names(const std::string& folder, std::vector<std::string>& names) override
    {
        return next_.Names(folder, names);
    }

private:
    FileSystem& next_;
};

// --- What the program does with files, on the installed file system -------

// Reads the regular file at `path` whole into `bytes`, at most `limit` bytes
// (EFBIG beyond); never waits on a FIFO or a device (NotRegularFile).
int ReadRegularFile(const std::string& path, std::string& bytes, std::size_t limit = std::string::npos);

// Why a file was not written or read: the error code, and what stood at the
// path when it was no regular file.
struct FileOutcome {
    int code = 0;
    FileKind kind = FileKind::Regular;
    explicit operator bool() const { return code == 0; }
};

// What stands at `path` when it is no file the program may read or replace:
// a folder, a device, a FIFO, a socket (a link is followed to what it names).
// Regular or Missing otherwise.
FileKind StandingAt(const std::string& path);

// Writes `bytes` into a new file beside `target` (".ombrava-NAME.tmp" in
// the same folder), flushes it to the disk, closes it and only then gives it
// the name `target` in one step and flushes the folder. A link at `target`
// is replaced by the file, never written through. On any failure the old
// `target` stays as it was and nothing temporary is left. A target that is a
// folder, a device, a FIFO or a socket is refused before anything is written.
FileOutcome WriteReplacing(const std::string& target, std::string_view bytes);

// Puts the written and closed file `temporary` in the place of `target` as
// WriteReplacing does: flushes it, renames it and flushes the folder. On
// failure both stay as they were. 0 or the code.
int PutInPlace(const std::string& temporary, const std::string& target);

// The name of the file that is written beside `name` before it replaces it:
// ".ombrava-NAME.tmp" in the same folder.
std::string TemporaryNameBeside(std::string_view name);

// The Czech words that say what stands at a path that is no regular file
// (Windows-1250): "je složka", "je zařízení", ...; empty for a regular file
// or nothing.
std::string KindWords(FileKind kind);

// " " and the KindWords of what stands at `path` when it is no regular file
// (a folder, a device, a FIFO, a socket), to follow a message that names it;
// empty otherwise.
std::string KindSuffix(const std::string& path);
