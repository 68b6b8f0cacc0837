// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "almanac/AlmanacFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "text/TextFile.h"

namespace fs = std::filesystem;

namespace {

std::string Shown(const fs::path& path) { return path.string(); }

// Why something other than a regular file stands at `path`; empty for a
// regular file or nothing.
std::string OtherKind(const fs::path& path, bool* exists)
{
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(path, ec).type();
    *exists = type != fs::file_type::not_found;
    if (type == fs::file_type::not_found || (type == fs::file_type::regular && !ec))
        return {};
    if (ec)
        return "cannot be examined (" + ec.message() + ")";
    switch (type) {
    case fs::file_type::directory: return "is a folder";
    case fs::file_type::symlink: return "is a symbolic link";
    case fs::file_type::fifo: return "is a FIFO";
    case fs::file_type::block:
    case fs::file_type::character: return "is a device";
    case fs::file_type::socket: return "is a socket";
    default: return "is no regular file";
    }
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Writes a new file that must not exist yet; an error text on failure.
std::string WriteNew(const fs::path& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file)
        return "cannot write " + Shown(path) + ": " + std::strerror(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return {};
    const int code = written ? errno : writeError;
    std::error_code ignored;
    fs::remove(path, ignored);
    return "cannot write " + Shown(path) + ": " + std::strerror(code);
}

struct Slot {
    fs::path target;
    fs::path temporary;
    fs::path backup;  // the old file under a second name, while later files are renamed
    bool existed = false;
    bool temporaryWritten = false;
    bool backedUp = false;
    std::vector<fs::path> madeFolders;  // outermost first
};

// Removes what the slots made; restores nothing.
void Clean(std::vector<Slot>& slots)
{
    std::error_code ignored;
    for (Slot& slot : slots) {
        if (slot.temporaryWritten)
            fs::remove(slot.temporary, ignored);
        if (slot.backedUp)
            fs::remove(slot.backup, ignored);
        for (auto it = slot.madeFolders.rbegin(); it != slot.madeFolders.rend(); ++it)
            fs::remove(*it, ignored);  // only while empty
    }
}

std::string MakeFolders(Slot& slot)
{
    const fs::path parent = slot.target.parent_path();
    if (parent.empty() || Exists(parent))
        return {};
    std::vector<fs::path> missing;
    for (fs::path p = parent; !p.empty() && !Exists(p); p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        if (p == p.parent_path())
            break;
    }
    for (const fs::path& folder : missing) {
        std::error_code ec;
        if (!fs::create_directory(folder, ec) || ec)
            return "cannot make the folder " + Shown(folder) + ": " + (ec ? ec.message() : "it exists");
        slot.madeFolders.push_back(folder);
    }
    return {};
}

// Why `<path>.bak` may not take the old file; empty when it may.
std::string BackupRefusal(const std::string& path)
{
    bool exists = false;
    std::string refusal = path + ".bak";
    const std::string other = OtherKind(refusal, &exists);
    if (other.empty())
        return {};
    refusal += " " + other;
    refusal += "; the old almanac is kept there, so only a regular file is replaced";
    return refusal;
}

// The old file kept while the others were renamed: now the .bak, or removed.
void Finish(const Slot& slot, bool keepBackup)
{
    std::error_code ec;
    if (keepBackup) {
        fs::rename(slot.backup, Shown(slot.target) + ".bak", ec);
        if (ec)
            std::fprintf(stderr, "ombrava: cannot keep the old almanac as %s.bak: %s\n", Shown(slot.target).c_str(),
                         ec.message().c_str());
    } else if (!fs::remove(slot.backup, ec)) {
        std::fprintf(stderr, "ombrava-almanac: cannot remove %s: %s\n", Shown(slot.backup).c_str(),
                     ec.message().c_str());
    }
}

// The files to write, each once; an error text when one may not be replaced.
std::string PrepareSlots(const std::vector<std::string>& paths, bool force, bool keepBackup, std::vector<Slot>& slots)
{
    for (const std::string& path : paths) {
        // The same file under two names is written once.
        bool same = false;
        for (const Slot& slot : slots) {
            std::error_code ec;
            same = same || fs::weakly_canonical(path, ec) == fs::weakly_canonical(slot.target, ec);
        }
        if (same)
            continue;
        Slot slot;
        slot.target = path;
        slot.temporary = path + ".tmp";
        slot.backup = path + ".old.tmp";
        if (std::string refusal = ReplaceRefusal(path, force); !refusal.empty())
            return refusal;
        slot.existed = Exists(slot.target);
        if (std::string refusal = keepBackup ? BackupRefusal(path) : std::string(); !refusal.empty())
            return refusal;
        for (const fs::path* helper : {&slot.temporary, &slot.backup})
            if (Exists(*helper))
                return "the temporary file " + Shown(*helper) + " is in the way; remove it first";
        slots.push_back(std::move(slot));
    }
    return {};
}

}  // namespace

std::vector<std::string> InstallPaths()
{
    std::string home;
    if (const char* work = std::getenv("OMBRAVA_HOME"); work && *work) {
        home = work;
    } else {
        const char* user = std::getenv("HOME");
        home = std::string(user && *user ? user : ".") + "/Ombrava";
    }
    return {home + "/s.dat", NativePath("c:\\dech\\s.dat")};
}

std::string ReplaceRefusal(const std::string& path, bool force)
{
    bool exists = false;
    const std::string other = OtherKind(path, &exists);
    if (!other.empty())
        return path + " " + other + "; only a regular file is replaced, even with --force";
    if (exists && !force)
        return path + " exists; give --force to replace it";
    return {};
}

std::string WriteFiles(const std::string& bytes, const std::vector<std::string>& paths, bool force,
                       RenameFunction rename, bool keepBackup)
{
    std::vector<Slot> slots;
    if (std::string refusal = PrepareSlots(paths, force, keepBackup, slots); !refusal.empty())
        return refusal;

    for (Slot& slot : slots) {
        std::string error = MakeFolders(slot);
        if (error.empty()) {
            error = WriteNew(slot.temporary, bytes);
            slot.temporaryWritten = error.empty();
        }
        if (!error.empty()) {
            Clean(slots);
            return error;
        }
    }

    // Every file but the last keeps its old contents under a second name
    // until the last one is in place.
    const std::size_t kept = keepBackup || slots.empty() ? slots.size() : slots.size() - 1;
    for (std::size_t i = 0; i < kept; ++i) {
        Slot& slot = slots[i];
        if (!slot.existed)
            continue;
        std::error_code ec;
        fs::create_hard_link(slot.target, slot.backup, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(slot.target, slot.backup, ec);
        }
        if (ec) {
            Clean(slots);
            return "cannot keep a copy of " + Shown(slot.target) + " as " + Shown(slot.backup) + ": " + ec.message();
        }
        slot.backedUp = true;
    }

    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (rename(slot.temporary.c_str(), slot.target.c_str()) == 0) {
            slot.temporaryWritten = false;
            continue;
        }
        std::string error =
            "cannot give " + Shown(slot.temporary) + " the name " + Shown(slot.target) + ": " + std::strerror(errno);
        for (std::size_t j = 0; j < i; ++j) {
            Slot& done = slots[j];
            std::error_code ec;
            if (done.backedUp) {
                fs::rename(done.backup, done.target, ec);
                done.backedUp = ec.operator bool();
            } else {
                fs::remove(done.target, ec);
            }
        }
        Clean(slots);
        return error;
    }

    for (const Slot& slot : slots)
        if (slot.backedUp)
            Finish(slot, keepBackup);
    return {};
}
