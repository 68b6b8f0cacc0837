// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// File-system doubles for the tests: a disk that fills up, a rename that
// fails, a record of the calls; and special files (FIFOs) that a reader could
// wait on forever.

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "text/FileSystem.h"

// The last part of a path.
inline std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Installed for its lifetime over the file system before it: records every
// call that changes something ("create NAME", "write NAME", "sync NAME",
// "close NAME", "replace FROM TO", "sync folder", "remove NAME", by the last
// part of each path), and fails as a full disk does once the files named
// `name` (the last part of the path; empty: every file) have taken `room`
// bytes: a write that does not fit stores what fits and fails with ENOSPC.
// With `failRename` every rename fails (EIO).
class FaultyDisk : public PassingFileSystem {
public:
    explicit FaultyDisk(std::string name = {}, std::size_t room = SIZE_MAX, bool failRename = false)
        : name_(std::move(name)), room_(room), failRename_(failRename)
    {}

    int CreateNew(const std::string& path, int& handle) override
    {
        const int code = PassingFileSystem::CreateNew(path, handle);
        if (code == 0)
            Opened(path, handle);
        calls.push_back("create " + BaseName(path));
        return code;
    }
    int OpenWrite(const std::string& path, int& handle) override
    {
        const int code = PassingFileSystem::OpenWrite(path, handle);
        if (code == 0)
            Opened(path, handle);
        calls.push_back("open " + BaseName(path));
        return code;
    }
    int Write(int handle, std::string_view bytes) override
    {
        const auto open = open_.find(handle);
        const std::string name = open == open_.end() ? std::string("?") : open->second;
        calls.push_back("write " + name);
        if (open == open_.end() || !(name_.empty() || name == name_))
            return PassingFileSystem::Write(handle, bytes);
        const std::size_t fits = std::min(bytes.size(), room_ - std::min(room_, used_));
        used_ += fits;
        if (const int code = PassingFileSystem::Write(handle, bytes.substr(0, fits)); code != 0)
            return code;
        return fits < bytes.size() ? ENOSPC : 0;
    }
    int Sync(int handle) override
    {
        const auto open = open_.find(handle);
        calls.push_back("sync " + (open == open_.end() ? std::string("?") : open->second));
        return PassingFileSystem::Sync(handle);
    }
    int Close(int handle) override
    {
        const auto open = open_.find(handle);
        if (open != open_.end()) {
            calls.push_back("close " + open->second);
            open_.erase(open);
        }
        return PassingFileSystem::Close(handle);
    }
    int OpenRead(const std::string& path, int& handle) override
    {
        const int code = PassingFileSystem::OpenRead(path, handle);
        if (code == 0)
            open_[handle] = BaseName(path);
        return code;
    }
    int SyncFolder(const std::string& folder) override
    {
        calls.push_back("sync folder");
        return PassingFileSystem::SyncFolder(folder);
    }
    int Replace(const std::string& from, const std::string& to) override
    {
        calls.push_back("replace " + BaseName(from) + " " + BaseName(to));
        return failRename_ ? EIO : PassingFileSystem::Replace(from, to);
    }
    int Remove(const std::string& path) override
    {
        calls.push_back("remove " + BaseName(path));
        return PassingFileSystem::Remove(path);
    }

    // The calls that concern the file `name` or every file ("sync folder").
    std::vector<std::string> CallsOf(const std::string& name) const
    {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call == "sync folder" || call.find(" " + name) != std::string::npos)
                found.push_back(call);
        return found;
    }

    std::vector<std::string> calls;

private:
    void Opened(const std::string& path, int handle) { open_[handle] = BaseName(path); }

    std::string name_;
    std::size_t room_;
    bool failRename_;
    std::size_t used_ = 0;
    std::map<int, std::string> open_;
    ScopedFileSystem installed_{*this};
};

// Makes a FIFO at `path`; false when it cannot.
inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Runs `work` on a thread of its own and waits at most `seconds` for it.
// When it does not end in time (it waits on the FIFO at `fifo`), the FIFO is
// opened for writing and closed, which ends the wait of a reader, and false
// is returned; true when `work` ended in time.
inline bool EndsWithoutWaitingOn(const std::string& fifo, const std::function<void()>& work, int seconds = 20)
{
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready) {
        done.get();
        return true;
    }
    for (int tries = 0; tries < 100 && done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready;
         ++tries) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    return false;
}
