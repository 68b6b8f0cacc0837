// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "almanac/Wording.h"
#include "text/NativeFiles.h"
#include "text/Seam.h"

// The two copies of the almanac that the program reads: "s.dat" in
// `folder`, and the mapped "c:\dech\s.dat".
std::vector<std::string> AlmanacCopiesIn(const std::string& folder);
// The copies with the working folder as the tool finds it ($OMBRAVA_HOME,
// else ~/Ombrava).
std::vector<std::string> InstallPaths();

// Why a file could not be written, for each front end to word in its
// language. `path` is the file concerned, `other` the second name where there
// is one, `detail` the system's own error text (or empty).
struct FileFailure {
    enum class Kind {
        None,
        Exists,            // path exists and replacing was not asked for
        NotRegular,        // path is no regular file (`standing` says what)
        BackupNotRegular,  // path is "<target>.bak" and no regular file
        InTheWay,          // path is a leftover temporary file
        MakeFolder,        // the folder path could not be made
        Write,             // path could not be written
        KeepCopy,          // path could not be copied to `other`
        Rename,            // path could not be given the name `other`
    };
    // What stands at `path` when it is no regular file.
    enum class Standing { Folder, SymbolicLink, Fifo, Device, Socket, Other, Unexamined };
    Kind kind = Kind::None;
    Standing standing = Standing::Other;
    std::string path;
    std::string other;
    std::string detail;
    explicit operator bool() const { return kind != Kind::None; }
};

// The failure in the language of `inLanguage` (English as written); the
// system's error text is worded by the system.
std::string FailureText(const FileFailure& failure, Translate inLanguage = &AsWritten);

// The failure in English, as the tool has always worded it.
std::string EnglishText(const FileFailure& failure);

// Why the almanac could not be written, in Czech as the window says it
// (UTF-8); the system's own error text stays in parentheses, as the system
// words it.
std::string CzechFailureText(const FileFailure& failure);

// Why the file at `path` may not be replaced, structured; see ReplaceRefusal.
FileFailure ReplaceFailure(const std::string& path, bool force);

// Why the file at `path` may not be replaced; empty when it is absent, or a
// regular file and `force` is given. Anything but a regular file (a folder,
// a link, a FIFO, a device) is never replaced.
std::string ReplaceRefusal(const std::string& path, bool force);

// Writes `bytes` into every file of `paths` (operating-system paths), all of
// them or none: each is first written beside its target as "<name>.tmp" and
// renamed over it only when every one is complete; should a later rename
// fail, the files already replaced get their old contents back. Missing
// folders are made (and removed again on failure). Returns an error text,
// empty on success.
// `rename` gives a file its new name, replacing one there (tests make it fail).
// With `keepBackup` each replaced file's old contents stay beside it as
// "<name>.bak" (replacing an older .bak) once all are written; on failure
// the .bak files are left as they were.
// The one type of a rename: 0 when done, else errno's code.
using RenameCall = int(const char* from, const char* to);
using RenameFunction = RenameCall*;
FileFailure WriteAllFiles(const std::string& bytes, const std::vector<std::string>& paths, bool force,
                          RenameFunction rename = &ReplaceSystemFileNamed, bool keepBackup = false);
// The slot of the rename that puts each copy of the user's almanac in place
// (the place's install): the system's own, ReplaceSystemFileNamed, from the start.
seam::Slot<RenameCall>& AlmanacRenameSlot();
inline RenameFunction CurrentAlmanacRename() { return &*AlmanacRenameSlot(); }

// Puts `rename` in use for the place's install for the lifetime of the
// guard (a test's makes it fail), then the one before.
class ScopedAlmanacRename : public seam::Scoped<RenameCall> {
public:
    explicit ScopedAlmanacRename(RenameFunction rename) : Scoped(AlmanacRenameSlot(), *rename) {}
};

// How InstallFiles puts the files in place.
struct InstallOptions {
    RenameFunction rename = &ReplaceSystemFileNamed;
    bool keepBackup = false;
    // The install's journal (JournalPath): written out to the disk, with the
    // new files, before the first old file is replaced, so that FinishInstall
    // carries an install cut short (a kill, a power cut) to its end. Empty:
    // no journal is kept.
    std::string journal;
    // What else the install changes (the remembered place), kept in the
    // journal and given back by FinishInstall; the journal stays in place
    // after a successful install with a note until EndInstall.
    std::string note;
};

// WriteAllFiles with a journal: an install that a journal of `options`
// describes is first carried to its end; leftovers of an install cut short
// before its journal was written are removed. Every new file and every step
// goes out to the disk (fsync of the file, then of its folder). The write
// check of the installed services (text/Services.h) is asked before every
// piece written and every rename, link and removal.
FileFailure InstallFiles(const std::string& bytes, const std::vector<std::string>& paths, bool force,
                         const InstallOptions& options);

// "<first path>.journal": where the install of `paths` keeps its journal.
std::string JournalPath(const std::vector<std::string>& paths);

// Carries the install that the journal at `journal` describes to its end:
// forward when it had begun to replace files (every copy new, the old ones
// kept as .bak), back when it had failed (every copy old). Gives the note of
// an install carried forward, which the caller applies before EndInstall;
// nothing when there was no journal (or it was undone, or damaged: removed).
std::optional<std::string> FinishInstall(const std::string& journal);

// Removes what an install of `paths` cut short before its journal was
// written left beside them ("<path>.tmp", "<path>.old.tmp"); call it only
// when no journal is pending, as a journal's install needs them.
void RemoveLeftovers(const std::vector<std::string>& paths);

// Removes the journal of an install whose note is applied.
void EndInstall(const std::string& journal);

// WriteAllFiles with its failure in English.
std::string WriteFiles(const std::string& bytes, const std::vector<std::string>& paths, bool force,
                       RenameFunction rename = &ReplaceSystemFileNamed, bool keepBackup = false);
