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

#include <QtGlobal>

#include "text/TextFile.h"

namespace fs = std::filesystem;

namespace {

std::string Shown(const fs::path& path) { return path.string(); }

using Kind = FileFailure::Kind;
using Standing = FileFailure::Standing;

FileFailure Failure(Kind kind, const fs::path& path, std::string detail = {}, const fs::path& other = {})
{
    // standing keeps its default Other here; OtherKind overwrites it when it knows what stands at
    // the path.
    FileFailure failure;
    failure.kind = kind;
    failure.path = Shown(path);
    failure.other = Shown(other);
    failure.detail = std::move(detail);
    return failure;
}

// What other than a regular file stands at `path`, as a `kind` failure;
// no failure for a regular file or nothing.
FileFailure OtherKind(Kind kind, const fs::path& path, bool* exists)
{
    // symlink_status looks at the path itself and does not follow a link, so a symbolic link to a
    // regular file counts as a link and is refused. *exists is also true when the path cannot be
    // examined.
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(path, ec).type();
    *exists = type != fs::file_type::not_found;
    // Absence is tested before ec, because the library may set ec for a missing path as well, and
    // a missing path is no failure here.
    if (type == fs::file_type::not_found || (type == fs::file_type::regular && !ec))
        return {};
    FileFailure failure = Failure(kind, path);
    if (ec) {
        failure.standing = Standing::Unexamined;
        failure.detail = ec.message();
        return failure;
    }
    switch (type) {
    case fs::file_type::directory: failure.standing = Standing::Folder; break;
    case fs::file_type::symlink: failure.standing = Standing::SymbolicLink; break;
    case fs::file_type::fifo: failure.standing = Standing::Fifo; break;
    case fs::file_type::block:
    case fs::file_type::character: failure.standing = Standing::Device; break;
    case fs::file_type::socket: failure.standing = Standing::Socket; break;
    default: failure.standing = Standing::Other; break;
    }
    return failure;
}

std::string StandingText(const FileFailure& failure, Translate inLanguage)
{
    // Each phrase lacks a subject: FailureText sets it behind the path, as %2 of its own sentence,
    // so both have to be worded in the same language.
    switch (failure.standing) {
    case Standing::Folder: return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "is a folder"));
    case Standing::SymbolicLink: return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "is a symbolic link"));
    case Standing::Fifo: return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "is a FIFO"));
    case Standing::Device: return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "is a device"));
    case Standing::Socket: return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "is a socket"));
    case Standing::Unexamined:
        return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "cannot be examined (%1)"), {failure.detail});
    case Standing::Other: break;
    }
    return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "is no regular file"));
}

bool Exists(const fs::path& path)
{
    // A dangling symbolic link exists by this test, and so does a path whose status cannot be
    // read; just a definite "not found" gives false.
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Writes a new file that must not exist yet.
FileFailure WriteNew(const fs::path& path, const std::string& bytes)
{
    // The "x" mode makes fopen fail when the name is already taken, so a file that appeared after
    // PrepareSlots looked is not overwritten.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file)
        return Failure(Kind::Write, path, std::strerror(errno));
    // Empty bytes count as written, since 0 == 0, and leave an empty file.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved at once, because fclose may change errno.
    const int writeError = errno;
    // fclose flushes what is still buffered, so a full disk may show up only here; success needs
    // both results.
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return {};
    const int code = written ? errno : writeError;
    std::error_code ignored;
    // The partial file is removed here because the caller sets temporaryWritten only on success,
    // and Clean would therefore pass over it.
    fs::remove(path, ignored);
    return Failure(Kind::Write, path, std::strerror(code));
}

// One target and its helper files. The flags record what this run has put on disk, so that Clean
// removes nothing else; each has to be updated as soon as the disk changes.
struct Slot {
    fs::path target;
    fs::path temporary;
    fs::path backup;  // the old file under a second name, while later files are renamed
    // Whether the target was there during PrepareSlots; without an old file there is nothing to
    // back up.
    bool existed = false;
    // Cleared again once the temporary has been renamed to the target.
    bool temporaryWritten = false;
    bool backedUp = false;
    std::vector<fs::path> madeFolders;  // outermost first
};

// Removes what the slots made; restores nothing.
void Clean(std::vector<Slot>& slots)
{
    // Errors are ignored because Clean runs when another failure is already on its way to the
    // caller.
    std::error_code ignored;
    for (Slot& slot : slots) {
        if (slot.temporaryWritten)
            fs::remove(slot.temporary, ignored);
        if (slot.backedUp)
            fs::remove(slot.backup, ignored);
        // Innermost folder first: with a and a/b made, a can go only after a/b has gone.
        for (auto it = slot.madeFolders.rbegin(); it != slot.madeFolders.rend(); ++it)
            fs::remove(*it, ignored);  // only while empty
    }
}

FileFailure MakeFolders(Slot& slot)
{
    // A bare name such as "s.dat" has an empty parent and needs no folder.
    const fs::path parent = slot.target.parent_path();
    if (parent.empty() || Exists(parent))
        return {};
    std::vector<fs::path> missing;
    // Climbs to the nearest existing folder. For the parent /x/a/b with only /x present, the list
    // becomes /x/a, /x/a/b, the order in which they have to be made.
    for (fs::path p = parent; !p.empty() && !Exists(p); p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        // A root is its own parent, so without this break the climb would not end.
        if (p == p.parent_path())
            break;
    }
    for (const fs::path& folder : missing) {
        std::error_code ec;
        // create_directory returns false without an error when the folder is already there. That
        // counts as a failure too, since a folder made by someone else must not enter madeFolders.
        if (!fs::create_directory(folder, ec) || ec)
            return Failure(Kind::MakeFolder, folder, ec ? ec.message() : "it exists");
        // Recorded one by one, so that Clean can undo the earlier folders when a later one fails.
        slot.madeFolders.push_back(folder);
    }
    return {};
}

// Why `<path>.bak` may not take the old file; no failure when it may.
FileFailure BackupRefusal(const std::string& path)
{
    // OtherKind wants somewhere to put this, but an existing regular .bak is no obstacle, with or
    // without force.
    bool exists = false;
    return OtherKind(Kind::BackupNotRegular, path + ".bak", &exists);
}

// The old file kept while the others were renamed: now the .bak, or removed.
void Finish(const Slot& slot, bool keepBackup)
{
    // Runs after every target has its new contents, so trouble here is printed and not returned as
    // a failure of the write.
    std::error_code ec;
    if (keepBackup) {
        // The rename replaces an older .bak. If it fails, the old almanac stays under its
        // ".old.tmp" name, and the next run stops with InTheWay until that file is moved.
        fs::rename(slot.backup, Shown(slot.target) + ".bak", ec);
        if (ec)
            std::fprintf(stderr, "ombrava: cannot keep the old almanac as %s.bak: %s\n", Shown(slot.target).c_str(),
                         ec.message().c_str());
    } else if (!fs::remove(slot.backup, ec)) {
        std::fprintf(stderr, "ombrava-almanac: cannot remove %s: %s\n", Shown(slot.backup).c_str(),
                     ec.message().c_str());
    }
}

// The files to write, each once; a failure when one may not be replaced.
FileFailure PrepareSlots(const std::vector<std::string>& paths, bool force, bool keepBackup, std::vector<Slot>& slots)
{
    // Nothing on disk is changed in this function, so its refusals need no Clean.
    for (const std::string& path : paths) {
        // The same file under two names is written once.
        bool same = false;
        // weakly_canonical also works for a file that does not exist yet, so /x/./s.dat and
        // /x/s.dat are recognised as one. Two slots for one file would collide on the same
        // temporary name.
        for (const Slot& slot : slots) {
            std::error_code ec;
            same = same || fs::weakly_canonical(path, ec) == fs::weakly_canonical(slot.target, ec);
        }
        if (same)
            continue;
        Slot slot;
        slot.target = path;
        // Both helpers lie beside the target, because a rename or a hard link cannot cross to
        // another file system.
        slot.temporary = path + ".tmp";
        slot.backup = path + ".old.tmp";
        if (FileFailure refusal = ReplaceFailure(path, force))
            return refusal;
        slot.existed = Exists(slot.target);
        if (FileFailure refusal = keepBackup ? BackupRefusal(path) : FileFailure(); refusal)
            return refusal;
        // Leftover helpers are refused even with force: the .old.tmp may hold the only copy of an
        // older almanac.
        for (const fs::path* helper : {&slot.temporary, &slot.backup})
            if (Exists(*helper))
                return Failure(Kind::InTheWay, *helper);
        slots.push_back(std::move(slot));
    }
    return {};
}

}  // namespace

std::vector<std::string> InstallPaths()
{
    std::string home;
    // A variable that is set but empty is treated like an unset one, both here and for HOME below.
    if (const char* work = std::getenv("OMBRAVA_HOME"); work && *work) {
        home = work;
    } else {
        const char* user = std::getenv("HOME");
        // Without a usable HOME the folder is ./Ombrava, relative to the current folder.
        home = std::string(user && *user ? user : ".") + "/Ombrava";
    }
    return {home + "/s.dat", NativePath("c:\\dech\\s.dat")};
}

std::string FailureText(const FileFailure& f, Translate inLanguage)
{
    // Kind::None leads to the empty text, which WriteFiles and ReplaceRefusal pass on as success.
    switch (f.kind) {
    case Kind::None: break;
    case Kind::Exists:
        return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "%1 exists; give --force to replace it"),
                      {f.path});
    case Kind::NotRegular:
        return Worded(inLanguage,
                      QT_TRANSLATE_NOOP("ombrava-almanac", "%1 %2; only a regular file is replaced, even with --force"),
                      {f.path, StandingText(f, inLanguage)});
    case Kind::BackupNotRegular:
        return Worded(inLanguage,
                      QT_TRANSLATE_NOOP("ombrava-almanac",
                                        "%1 %2; the old almanac is kept there, so only a regular file is replaced"),
                      {f.path, StandingText(f, inLanguage)});
    case Kind::InTheWay:
        return Worded(inLanguage,
                      QT_TRANSLATE_NOOP("ombrava-almanac", "the temporary file %1 is in the way; remove it first"),
                      {f.path});
    case Kind::MakeFolder:
        return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "cannot make the folder %1: %2"),
                      {f.path, f.detail});
    case Kind::Write:
        return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "cannot write %1: %2"), {f.path, f.detail});
    case Kind::KeepCopy:
        return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "cannot keep a copy of %1 as %2: %3"),
                      {f.path, f.other, f.detail});
    case Kind::Rename:
        // Here path is the temporary file and other the target it should have become.
        return Worded(inLanguage, QT_TRANSLATE_NOOP("ombrava-almanac", "cannot give %1 the name %2: %3"),
                      {f.path, f.other, f.detail});
    }
    return {};
}

std::string EnglishText(const FileFailure& failure) { return FailureText(failure); }

FileFailure ReplaceFailure(const std::string& path, bool force)
{
    // The type is tested before force, so force cannot get a folder or a link replaced.
    bool exists = false;
    if (FileFailure other = OtherKind(Kind::NotRegular, path, &exists))
        return other;
    if (exists && !force)
        return Failure(Kind::Exists, path);
    return {};
}

std::string ReplaceRefusal(const std::string& path, bool force) { return EnglishText(ReplaceFailure(path, force)); }

std::string WriteFiles(const std::string& bytes, const std::vector<std::string>& paths, bool force,
                       RenameFunction rename, bool keepBackup)
{
    return EnglishText(WriteAllFiles(bytes, paths, force, rename, keepBackup));
}

FileFailure WriteAllFiles(const std::string& bytes, const std::vector<std::string>& paths, bool force,
                          RenameFunction rename, bool keepBackup)
{
    // The steps run over all slots in turn: check, write temporaries, back up, rename, finish. No
    // target changes before the renames, so up to then Clean alone undoes everything.
    std::vector<Slot> slots;
    if (FileFailure refusal = PrepareSlots(paths, force, keepBackup, slots))
        return refusal;

    for (Slot& slot : slots) {
        FileFailure error = MakeFolders(slot);
        if (!error) {
            error = WriteNew(slot.temporary, bytes);
            slot.temporaryWritten = !error;
        }
        if (error) {
            // Slots not reached yet have their flags unset, so Clean may be given the whole list.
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
        // A hard link gives the old data a second name without copying it, and the rename over the
        // target leaves that name intact. File systems without hard links get a real copy below.
        fs::create_hard_link(slot.target, slot.backup, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(slot.target, slot.backup, ec);
        }
        if (ec) {
            Clean(slots);
            return Failure(Kind::KeepCopy, slot.target, ec.message(), slot.backup);
        }
        slot.backedUp = true;
    }

    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (rename(slot.temporary.c_str(), slot.target.c_str()) == 0) {
            // The temporary name is gone now, so Clean must not look for it.
            slot.temporaryWritten = false;
            continue;
        }
        // errno is read before the rollback below, whose file operations may change it.
        FileFailure error = Failure(Kind::Rename, slot.temporary, std::strerror(errno), slot.target);
        // Only the slots before i are rolled back; target i itself is untouched, as its rename
        // failed.
        for (std::size_t j = 0; j < i; ++j) {
            Slot& done = slots[j];
            std::error_code ec;
            if (done.backedUp) {
                fs::rename(done.backup, done.target, ec);
                done.backedUp = ec.operator bool();
            } else {
                // Each slot before i lies below kept, so one without a backup had no old file, and
                // removing the new one restores that state.
                fs::remove(done.target, ec);
            }
        }
        // Removes the temporaries not yet renamed, the backups of targets that were never
        // replaced, and the folders made.
        Clean(slots);
        return error;
    }

    for (const Slot& slot : slots)
        if (slot.backedUp)
            Finish(slot, keepBackup);
    return {};
}
