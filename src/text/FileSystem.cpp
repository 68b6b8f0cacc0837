// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/FileSystem.h"

#include <cerrno>

#include "text/Cp1250.h"

namespace {

// Where the folder part of a path ends: after its last separator.
std::size_t NameStart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    // Adding 1 keeps the separator in the folder part, so "dir/day.txt" gives 4 and a bare
    // "day.txt" gives 0; callers can split at the result either way.
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// The folder that holds `path`: "." for a bare name, "/" at the root.
std::string FolderOf(const std::string& path)
{
    const std::size_t start = NameStart(path);
    if (start == 0)
        return ".";
    // The only separator is the first character here, and dropping it would leave an empty folder
    // name. Otherwise it is dropped: "dir/day.txt" has start 4 and gives "dir".
    if (start == 1)
        return path.substr(0, 1);
    return path.substr(0, start - 1);
}

bool Replaceable(FileKind kind)
{
    // A link qualifies because the rename replaces the link itself and leaves its target alone.
    return kind == FileKind::Regular || kind == FileKind::Missing || kind == FileKind::Link;
}

// Removes what an earlier run may have left at a temporary name: a file or a
// link, never anything else.
void RemoveLeftover(FileSystem& files, const std::string& path)
{
    FileKind kind = FileKind::Missing;
    // CreateNew refuses a name that is taken, so a leftover would block every later write. A
    // failed removal is not reported here; CreateNew then fails on the same name.
    if (files.KindOf(path, kind) == 0 && (kind == FileKind::Regular || kind == FileKind::Link))
        files.Remove(path);
}

// The rename and the flush of the folder that follow every flushed file.
int RenameAndSync(FileSystem& files, const std::string& from, const std::string& to)
{
    if (const int code = files.Replace(from, to); code != 0)
        return code;
    // The folder is flushed after the rename, since the rename is what changes its entries.
    return files.SyncFolder(FolderOf(to));
}

}  // namespace

seam::Slot<FileSystem>& FileSystemSlot()
{
    static seam::Slot<FileSystem> slot(&SystemFileSystem);
    return slot;
}

int ReadRegularFile(const std::string& path, std::string& bytes, std::size_t limit)
{
    FileSystem& files = CurrentFileSystem();
    bytes.clear();
    int handle = -1;
    if (const int code = files.OpenRead(path, handle); code != 0)
        return code;
    char chunk[65536];
    int code = 0;
    // A read may return less than a full chunk, so only 0 bytes count as the end.
    for (std::size_t got = 0;;) {
        code = files.Read(handle, chunk, sizeof chunk, got);
        if (code != 0 || got == 0)
            break;
        // Checked before appending, so `bytes` never grows past `limit`; a file of exactly `limit`
        // bytes still passes.
        if (bytes.size() + got > limit) {
            code = EFBIG;
            break;
        }
        bytes.append(chunk, got);
    }
    files.Close(handle);
    // A caller never sees part of a file: any error empties what was gathered.
    if (code != 0)
        bytes.clear();
    return code;
}

FileKind StandingAt(const std::string& path)
{
    FileKind kind = FileKind::Missing;
    // The code is dropped: a failed look leaves Missing, for which KindWords has no words.
    CurrentFileSystem().KindOf(path, kind);
    return kind == FileKind::Link ? FileKind::Regular : kind;
}

std::string TemporaryNameBeside(std::string_view name)
{
    const std::size_t start = NameStart(name);
    // "dir/day.txt" becomes "dir/.ombrava-day.txt.tmp". Staying in the same folder matters because
    // a rename cannot cross file systems.
    return std::string(name.substr(0, start)) + ".ombrava-" + std::string(name.substr(start)) + ".tmp";
}

FileOutcome WriteReplacing(const std::string& target, std::string_view bytes)
{
    FileSystem& files = CurrentFileSystem();
    FileKind kind = FileKind::Missing;
    if (const int code = files.KindOf(target, kind); code != 0)
        return {code, kind};
    if (!Replaceable(kind))
        return {NotRegularFile, kind};
    const std::string temporary = TemporaryNameBeside(target);
    RemoveLeftover(files, temporary);
    int handle = -1;
    if (const int code = files.CreateNew(temporary, handle); code != 0)
        return {code, FileKind::Regular};
    int code = files.Write(handle, bytes);
    if (code == 0)
        code = files.Sync(handle);
    // Closed even after a failed write or flush, so the handle is not leaked. The first error
    // wins; the code of the close counts only when all before it succeeded.
    const int closed = files.Close(handle);
    if (code == 0)
        code = closed;
    if (code == 0)
        code = RenameAndSync(files, temporary, target);
    // The result of the removal is ignored so that the caller gets the error that stopped the
    // write.
    if (code != 0)
        files.Remove(temporary);
    return {code, FileKind::Regular};
}

int PutInPlace(const std::string& temporary, const std::string& target)
{
    FileSystem& files = CurrentFileSystem();
    int handle = -1;
    if (const int code = files.OpenRead(temporary, handle); code != 0)
        return code;
    const int synced = files.Sync(handle);
    // Closed before either result is looked at, so both error returns leave no open handle. Unlike
    // WriteReplacing, a failure here does not remove `temporary`; that stays with the caller.
    const int closed = files.Close(handle);
    if (synced != 0)
        return synced;
    if (closed != 0)
        return closed;
    return RenameAndSync(files, temporary, target);
}

std::string KindWords(FileKind kind)
{
    switch (kind) {
    case FileKind::Folder: return "je složka, ne soubor"_cp;
    case FileKind::Device: return "je zařízení, ne obyčejný soubor"_cp;
    case FileKind::Fifo: return "je roura (FIFO), ne obyčejný soubor"_cp;
    case FileKind::Socket: return "je soket, ne obyčejný soubor"_cp;
    case FileKind::Other: return "není obyčejný soubor"_cp;
    // Listed by name without a default, so a compiler can warn when a new FileKind has no case.
    case FileKind::Missing:
    case FileKind::Regular:
    case FileKind::Link: break;
    }
    return {};
}

std::string KindSuffix(const std::string& path)
{
    const std::string words = KindWords(StandingAt(path));
    return words.empty() ? words : " " + words;
}
