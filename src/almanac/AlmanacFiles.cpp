// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "almanac/AlmanacFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

#include <QtGlobal>

#include "almanac/DiskSync.h"
#include "text/FileSystem.h"
#include "text/Services.h"
#include "text/NativeFiles.h"
#include "text/TextFile.h"

namespace fs = std::filesystem;

namespace {

// The path in UTF-8, on every system.
std::string Shown(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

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

// The write check of the installed services, asked before every step of an
// install that changes a file: nonzero fails the step with that error code
// (a full disk, in tests); a test may end the process there.
int StepCheck(const fs::path& path, std::string_view bytes = {})
{
    const auto& check = CurrentServices().writeCheck;
    return check ? check(Shown(path), bytes) : 0;
}

// The bytes of a file, written in pieces of this size (each one a step).
constexpr std::size_t kPiece = 4096;

FileFailure WriteBytes(FileSystem& files, int handle, const fs::path& path, const std::string& bytes)
{
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::string_view piece = std::string_view(bytes).substr(at, kPiece);
        int code = StepCheck(path, piece);
        if (code == 0)
            code = files.Write(handle, piece);
        if (code != 0)
            return Failure(Kind::Write, path, std::strerror(code));
    }
    return {};
}

// An open file's handle, closed when the write is left by an exception (a
// test ending the install there): Windows removes no file that is still open.
class OpenFile {
public:
    OpenFile(FileSystem& files, int handle) : files_(files), handle_(handle) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (handle_ >= 0)
            files_.Close(handle_);
    }
    int Handle() const { return handle_; }
    // The handle's close, once; its result.
    int Close() { return files_.Close(std::exchange(handle_, -1)); }

private:
    FileSystem& files_;
    int handle_;
};

// Writes a new file that must not exist yet (nothing may stand at its name,
// not even a link), out to the disk.
FileFailure WriteNew(const fs::path& path, const std::string& bytes)
{
    FileSystem& files = CurrentFileSystem();
    int handle = -1;
    if (const int code = files.CreateNew(Shown(path), handle))
        return Failure(Kind::Write, path, std::strerror(code));
    OpenFile file(files, handle);
    FileFailure failure = bytes.empty() ? FileFailure() : WriteBytes(files, file.Handle(), path, bytes);
    if (!failure)
        if (const int code = files.Sync(file.Handle()))
            failure = Failure(Kind::Write, path, std::strerror(code));
    if (const int code = file.Close(); code && !failure)
        failure = Failure(Kind::Write, path, std::strerror(code));
    if (failure)
        files.Remove(Shown(path));
    return failure;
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
    std::error_code ec;
    StepCheck(slot.backup);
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

// The files to write, each once; a failure when one may not be replaced.
FileFailure PrepareSlots(const std::vector<std::string>& paths, bool force, bool keepBackup, std::vector<Slot>& slots)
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
        if (FileFailure refusal = ReplaceFailure(path, force))
            return refusal;
        slot.existed = Exists(slot.target);
        if (FileFailure refusal = keepBackup ? BackupRefusal(path) : FileFailure(); refusal)
            return refusal;
        // What an install cut short before its journal left is removed: the
        // old file was not touched then. Only what is no file stays in the way.
        for (const fs::path* helper : {&slot.temporary, &slot.backup}) {
            bool exists = false;
            if (OtherKind(Kind::InTheWay, *helper, &exists) && !fs::is_symlink(*helper))
                return Failure(Kind::InTheWay, *helper);
            std::error_code ec;
            if (exists && !fs::remove(*helper, ec))
                return Failure(Kind::InTheWay, *helper, ec.message());
        }
        slots.push_back(std::move(slot));
    }
    return {};
}

}  // namespace

std::vector<std::string> AlmanacCopiesIn(const std::string& folder)
{
    return {folder + "/s.dat", NativePath("c:\\dech\\s.dat")};
}

std::vector<std::string> InstallPaths()
{
    std::string home;
    if (const char* work = std::getenv("OMBRAVA_HOME"); work && *work) {
        home = work;
    } else {
        home = UserHomeFolder() + "/Ombrava";
    }
    return AlmanacCopiesIn(home);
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

namespace {

// What stands at a path that is no regular file, in Czech.
std::string CzechStanding(Standing standing)
{
    switch (standing) {
    case Standing::Folder: return "je složka";
    case Standing::SymbolicLink: return "je symbolický odkaz";
    case Standing::Fifo: return "je pojmenovaná roura";
    case Standing::Device: return "je zařízení";
    case Standing::Socket: return "je soket";
    case Standing::Unexamined: return "nelze prozkoumat";
    case Standing::Other: break;
    }
    return "není obyčejný soubor";
}

}  // namespace

std::string CzechFailureText(const FileFailure& f)
{
    std::string text;
    switch (f.kind) {
    case Kind::None:
    case Kind::Exists: text = FillIn("soubor %1 už existuje", {f.path}); break;
    case Kind::NotRegular:
        text = FillIn("%1 %2, nahradit lze jen obyčejný soubor", {f.path, CzechStanding(f.standing)});
        break;
    case Kind::BackupNotRegular:
        text = FillIn("%1 %2; tam se ukládá dosavadní almanach, proto lze nahradit jen obyčejný soubor",
                      {f.path, CzechStanding(f.standing)});
        break;
    case Kind::InTheWay: text = FillIn("v cestě je dočasný soubor %1, nejprve jej odstraňte", {f.path}); break;
    case Kind::MakeFolder: text = FillIn("nelze vytvořit složku %1", {f.path}); break;
    case Kind::Write: text = FillIn("nelze zapsat soubor %1", {f.path}); break;
    case Kind::KeepCopy: text = FillIn("nelze uložit kopii %1 jako %2", {f.path, f.other}); break;
    case Kind::Rename: text = FillIn("nelze přejmenovat %1 na %2", {f.path, f.other}); break;
    }
    if (!f.detail.empty())
        text += " (" + f.detail + ")";
    return text;
}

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
    InstallOptions options;
    options.rename = rename;
    options.keepBackup = keepBackup;
    return InstallFiles(bytes, paths, force, options);
}

namespace {

// --- The journal ---------------------------------------------------------
// Text lines: a heading, the direction, one line a file, the note, "end".
// A journal is put in place whole (written beside, flushed, renamed), so one
// without its last line was never written by an install.

constexpr std::string_view kJournalHeading = "ombrava install journal 1";

std::string Escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '%' || c == '\n' || c == '\r') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
            out += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string Unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex(text.substr(i + 1, 2));
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (hex.size() == 2 && end == hex.c_str() + 2) {
                out += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

struct JournalFile {
    std::string target;
    bool existed = false;
    bool keepBackup = false;
};

struct Journal {
    bool forward = true;  // false: the install failed and is being undone
    std::vector<JournalFile> files;
    std::string note;
};

std::string JournalText(const Journal& journal)
{
    std::string text = std::string(kJournalHeading) + "\n" + (journal.forward ? "forward" : "undo") + "\n";
    for (const JournalFile& file : journal.files)
        text += std::string("file ") + (file.existed ? "1" : "0") + (file.keepBackup ? "1 " : "0 ") +
                Escaped(file.target) + "\n";
    return text + "note " + Escaped(journal.note) + "\nend\n";
}

// The journal at `path`; nothing when there is none or it is not whole.
std::optional<Journal> ReadJournal(const fs::path& path, bool* present)
{
    *present = Exists(path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    if (!std::getline(in, line) || line != kJournalHeading || !std::getline(in, line) ||
        (line != "forward" && line != "undo"))
        return std::nullopt;
    Journal journal;
    journal.forward = line == "forward";
    while (std::getline(in, line)) {
        if (line.starts_with("file ") && line.size() > 8 && line[7] == ' ') {
            journal.files.push_back({Unescaped(std::string_view(line).substr(8)), line[5] == '1', line[6] == '1'});
        } else if (line.starts_with("note ")) {
            journal.note = Unescaped(std::string_view(line).substr(5));
        } else if (line == "end") {
            return journal;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string FolderOf(const fs::path& path) { return Shown(path.parent_path()); }

// Flushes the folders of the files, and the journal's unless `besideJournal`
// is false (the journal's own flush then follows and covers it).
void SyncFolders(const std::vector<JournalFile>& files, const fs::path& journal, bool besideJournal = true)
{
    std::set<std::string> folders;
    for (const JournalFile& file : files)
        folders.insert(FolderOf(file.target));
    folders.insert(FolderOf(journal));
    if (!besideJournal)
        folders.erase(FolderOf(journal));
    for (const std::string& folder : folders)
        SyncFolder(folder);
}

// Puts the journal in place, out on the disk.
FileFailure WriteJournal(const fs::path& path, const Journal& journal)
{
    const fs::path beside = Shown(path) + ".tmp";
    std::error_code ec;
    fs::remove(beside, ec);
    if (FileFailure failure = WriteNew(beside, JournalText(journal)))
        return failure;
    if (const int code = StepCheck(path)) {
        fs::remove(beside, ec);
        return Failure(Kind::Rename, beside, std::strerror(code), path);
    }
    fs::rename(beside, path, ec);
    if (ec) {
        fs::remove(beside, ec);
        return Failure(Kind::Rename, beside, ec.message(), path);
    }
    SyncFolder(FolderOf(path));
    return {};
}

fs::path TemporaryOf(const std::string& target) { return target + ".tmp"; }
fs::path KeptOf(const std::string& target) { return target + ".old.tmp"; }

// One step of a replay: a rename, or a removal when `to` is empty. A step
// already done (its source gone) is passed over, so a replay may be cut short
// and begun again.
void ReplayStep(const fs::path& from, const fs::path& to)
{
    if (!Exists(from))
        return;
    StepCheck(to.empty() ? from : to);
    std::error_code ec;
    if (to.empty())
        fs::remove(from, ec);
    else
        fs::rename(from, to, ec);
    if (ec)
        std::fprintf(stderr, "ombrava: %s: %s\n", Shown(from).c_str(), ec.message().c_str());
}

// Carries the journal's install through to its end: forward, every new file
// in place and each old one kept as .bak (or removed); undone, every old file
// back and every new one gone.
void Replay(const Journal& journal)
{
    for (const JournalFile& file : journal.files) {
        const fs::path temporary = TemporaryOf(file.target), kept = KeptOf(file.target);
        if (journal.forward) {
            ReplayStep(temporary, file.target);
        } else if (file.existed) {
            ReplayStep(kept, file.target);
            ReplayStep(temporary, {});
        } else {
            if (!Exists(temporary))
                ReplayStep(file.target, {});
            ReplayStep(temporary, {});
        }
    }
    if (journal.forward)
        for (const JournalFile& file : journal.files)
            ReplayStep(KeptOf(file.target), file.keepBackup ? fs::path(file.target + ".bak") : fs::path());
}

void RemoveJournal(const fs::path& path)
{
    if (!Exists(path))
        return;
    StepCheck(path);
    std::error_code ec;
    // Not flushed: should the removal be lost, the next start replays a
    // finished install, which changes nothing.
    if (!fs::remove(path, ec) && ec)
        std::fprintf(stderr, "ombrava: %s: %s\n", Shown(path).c_str(), ec.message().c_str());
}

}  // namespace

std::string JournalPath(const std::vector<std::string>& paths)
{
    return paths.empty() ? std::string() : paths.front() + ".journal";
}

std::optional<std::string> FinishInstall(const std::string& journalPath)
{
    if (journalPath.empty())
        return std::nullopt;
    std::error_code ec;
    fs::remove(journalPath + ".tmp", ec);  // a journal never put in place
    bool present = false;
    const std::optional<Journal> journal = ReadJournal(journalPath, &present);
    if (!journal) {
        if (present) {
            std::fprintf(stderr, "ombrava: %s is damaged; removed\n", journalPath.c_str());
            RemoveJournal(journalPath);
        }
        return std::nullopt;
    }
    Replay(*journal);
    std::vector<JournalFile> files = journal->files;
    SyncFolders(files, journalPath);
    if (!journal->forward) {
        RemoveJournal(journalPath);
        return std::nullopt;
    }
    return journal->note;
}

void RemoveLeftovers(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        for (const fs::path& leftover : {TemporaryOf(path), KeptOf(path), fs::path(path + ".journal.tmp")}) {
            std::error_code ec;
            const fs::file_type type = fs::symlink_status(leftover, ec).type();
            if (type == fs::file_type::regular || type == fs::file_type::symlink)
                fs::remove(leftover, ec);
        }
    }
}

void EndInstall(const std::string& journalPath)
{
    if (!journalPath.empty())
        RemoveJournal(journalPath);
}

namespace {

// The temporaries of every slot, written whole and out on the disk.
FileFailure WriteTemporaries(std::vector<Slot>& slots, const std::string& bytes)
{
    for (Slot& slot : slots) {
        FileFailure error = MakeFolders(slot);
        if (!error) {
            error = WriteNew(slot.temporary, bytes);
            slot.temporaryWritten = !error;
        }
        if (error)
            return error;
    }
    return {};
}

// Every file but the last (all of them with .bak files) keeps its old
// contents under a second name until the last one is in place.
FileFailure KeepOldFiles(std::vector<Slot>& slots, bool keepBackup)
{
    const std::size_t kept = keepBackup || slots.empty() ? slots.size() : slots.size() - 1;
    for (std::size_t i = 0; i < kept; ++i) {
        Slot& slot = slots[i];
        if (!slot.existed)
            continue;
        std::error_code ec;
        if (const int code = StepCheck(slot.backup))
            ec = std::error_code(code, std::generic_category());
        else
            fs::create_hard_link(slot.target, slot.backup, ec);
        if (ec && ec.value() != ENOSPC) {
            ec.clear();
            fs::copy_file(slot.target, slot.backup, ec);
            if (!ec && !SyncFile(Shown(slot.backup)))
                ec = std::error_code(errno, std::generic_category());
        }
        if (ec)
            return Failure(Kind::KeepCopy, slot.target, ec.message(), slot.backup);
        slot.backedUp = true;
    }
    return {};
}

Journal JournalOf(const std::vector<Slot>& slots, bool keepBackup, const std::string& note)
{
    Journal journal;
    journal.note = note;
    for (const Slot& slot : slots)
        journal.files.push_back({Shown(slot.target), slot.existed, keepBackup});
    return journal;
}

// Undoes the renames of the slots before `failed`.
void UndoRenames(std::vector<Slot>& slots, std::size_t failed)
{
    for (std::size_t j = 0; j < failed; ++j) {
        Slot& done = slots[j];
        std::error_code ec;
        StepCheck(done.target);
        if (done.backedUp) {
            fs::rename(done.backup, done.target, ec);
            done.backedUp = ec.operator bool();
        } else {
            fs::remove(done.target, ec);
        }
    }
}

}  // namespace

namespace {

RenameCall& SystemRename() { return ReplaceSystemFileNamed; }

}  // namespace

seam::Slot<RenameCall>& AlmanacRenameSlot()
{
    static seam::Slot<RenameCall> slot(&SystemRename);
    return slot;
}

FileFailure InstallFiles(const std::string& bytes, const std::vector<std::string>& paths, bool force,
                         const InstallOptions& options)
{
    // An install cut short before is carried to its end first; its note is
    // not wanted, as this install replaces what it installed.
    if (FinishInstall(options.journal))
        EndInstall(options.journal);

    std::vector<Slot> slots;
    if (FileFailure refusal = PrepareSlots(paths, force, options.keepBackup, slots))
        return refusal;
    FileFailure error = WriteTemporaries(slots, bytes);
    if (!error)
        error = KeepOldFiles(slots, options.keepBackup);
    Journal journal = JournalOf(slots, options.keepBackup, options.note);
    // The folder whose entries are flushed with the files' own.
    const fs::path anchor = !options.journal.empty() ? fs::path(options.journal)
                            : slots.empty()          ? fs::path(".")
                                                     : slots.front().target;
    if (!error && !options.journal.empty()) {
        SyncFolders(journal.files, options.journal, false);
        error = WriteJournal(options.journal, journal);
    }
    if (error) {
        Clean(slots);
        return error;
    }

    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        const int code = StepCheck(slot.target);
        if (code == 0 && options.rename(Shown(slot.temporary).c_str(), Shown(slot.target).c_str()) == 0) {
            slot.temporaryWritten = false;
            continue;
        }
        error = Failure(Kind::Rename, slot.temporary, std::strerror(code ? code : errno), slot.target);
        journal.forward = false;
        if (!options.journal.empty() && WriteJournal(options.journal, journal))
            std::fprintf(stderr, "ombrava: cannot mark %s as undone\n", options.journal.c_str());
        UndoRenames(slots, i);
        Clean(slots);
        SyncFolders(journal.files, anchor);
        EndInstall(options.journal);
        return error;
    }

    for (const Slot& slot : slots)
        if (slot.backedUp)
            Finish(slot, options.keepBackup);
    SyncFolders(journal.files, anchor);
    if (options.note.empty())
        EndInstall(options.journal);
    return {};
}
