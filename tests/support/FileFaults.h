// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// File-system doubles for the tests: a disk that fills up, a rename that
// fails, a record of the calls (FIFOs for the readers: FifoFiles.h).

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <map>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "text/FileSystem.h"

// The last part of a path.
inline std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Installed for its lifetime over the file system before it: records every
// call that changes something ("create NAME", "write NAME", "sync NAME",
// "close NAME", "replace FROM TO", "sync folder", "remove NAME", by the last
// part of each path), and fails as a full disk does once the files named
// `name` (the last part of the path; "PREFIX*": every name that begins so;
// empty: every file) have taken `room`
// bytes: a write that does not fit stores what fits and fails with ENOSPC.
// With `failRename` every rename fails (EIO).
class FaultyDisk : public PassingFileSystem {
public:
    explicit FaultyDisk(std::string name = {}, std::size_t room = SIZE_MAX, bool failRename = false)
        : name_(std::move(name)), room_(room), failRename_(failRename)
    {}

    int CreateNew(const std::string& path, int& handle) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const int code = PassingFileSystem::CreateNew(path, handle);
        if (code == 0)
            Opened(path, handle);
        calls.push_back("create " + BaseName(path));
        return code;
    }
    int OpenWrite(const std::string& path, int& handle) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const int code = PassingFileSystem::OpenWrite(path, handle);
        if (code == 0)
            Opened(path, handle);
        calls.push_back("open " + BaseName(path));
        return code;
    }
    int Write(int handle, std::string_view bytes) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto open = open_.find(handle);
        const std::string name = open == open_.end() ? std::string("?") : open->second;
        calls.push_back("write " + name);
        if (open == open_.end() || !Chosen(name))
            return PassingFileSystem::Write(handle, bytes);
        const std::size_t fits = std::min(bytes.size(), room_ - std::min(room_, used_));
        used_ += fits;
        if (const int code = PassingFileSystem::Write(handle, bytes.substr(0, fits)); code != 0)
            return code;
        return fits < bytes.size() ? ENOSPC : 0;
    }
    int Sync(int handle) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto open = open_.find(handle);
        calls.push_back("sync " + (open == open_.end() ? std::string("?") : open->second));
        return PassingFileSystem::Sync(handle);
    }
    int Close(int handle) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto open = open_.find(handle);
        if (open != open_.end()) {
            calls.push_back("close " + open->second);
            open_.erase(open);
        }
        return PassingFileSystem::Close(handle);
    }
    int OpenRead(const std::string& path, int& handle) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const int code = PassingFileSystem::OpenRead(path, handle);
        if (code == 0)
            open_[handle] = BaseName(path);
        return code;
    }
    int SyncFolder(const std::string& folder) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        calls.push_back("sync folder");
        return PassingFileSystem::SyncFolder(folder);
    }
    int Replace(const std::string& from, const std::string& to) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        calls.push_back("replace " + BaseName(from) + " " + BaseName(to));
        return failRename_ ? EIO : PassingFileSystem::Replace(from, to);
    }
    int Remove(const std::string& path) override
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        calls.push_back("remove " + BaseName(path));
        return PassingFileSystem::Remove(path);
    }

    // The calls that concern the file `name` or every file ("sync folder").
    std::vector<std::string> CallsOf(const std::string& name) const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call == "sync folder" || call.find(" " + name) != std::string::npos)
                found.push_back(call);
        return found;
    }

    std::vector<std::string> calls;  // read once the work is done

private:
    void Opened(const std::string& path, int handle) { open_[handle] = BaseName(path); }
    // `name` itself, or every name it begins when it ends in "*".
    bool Chosen(const std::string& name) const
    {
        if (!name_.empty() && name_.back() == '*')
            return name.starts_with(name_.substr(0, name_.size() - 1));
        return name_.empty() || name == name_;
    }

    std::string name_;
    std::size_t room_;
    bool failRename_;
    std::size_t used_ = 0;
    std::map<int, std::string> open_;
    mutable std::mutex mutex_;  // the PDF's painting thread reads the day files meanwhile
    ScopedFileSystem installed_{*this};
};
