// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The practice database file as the log sees it. The one real implementation
// lives in the module ombrava-praxe (src/practicedb/), which alone links Qt
// SQL, so that a start that never records or shows the practice does not
// load it; the log loads the module at its first use.

#include <cstdint>
#include <string>
#include <vector>

#include "practice/Session.h"

namespace practice {

// What a step on the file came to.
enum class FileState {
    Ok,
    Busy,      // another program holds the file's write lock
    ReadOnly,  // the file or its folder cannot be written
    Damaged,   // not a database, or one whose pages are damaged
    Failed,    // anything else (no driver, no folder, a full disk)
};

struct FileResult {
    FileState state = FileState::Ok;
    std::string detail;  // the database's own words (UTF-8), for stderr
    bool Ok() const { return state == FileState::Ok; }
};

class PracticeFile {
public:
    virtual ~PracticeFile() = default;
    // Opens (or makes) the database at `path` (UTF-8), in WAL mode, and brings
    // its tables to the current schema version step by step.
    virtual FileResult Open(const std::string& path) = 0;
    // Writes each session in a transaction of its own, in order; one whose
    // start is in the file already is skipped. Stops at the first failure;
    // `written` says how many went in (skipped ones count as written).
    virtual FileResult Write(const std::vector<Session>& sessions, std::size_t& written) = 0;
    // Every session in the file, oldest first.
    virtual FileResult ReadAll(std::vector<Session>& sessions) = 0;
    // Deletes the session that started at `utcStart`.
    virtual FileResult Remove(std::int64_t utcStart) = 0;
    // PRAGMA integrity_check: "ok" or what it found.
    virtual std::string IntegrityCheck() = 0;
    // Closes the database (the file can then be renamed).
    virtual void Close() = 0;
};

// The schema version the program writes.
inline constexpr int kSchemaVersion = 2;

// Raised whenever PracticeFile, Session or FileResult change shape, so that
// a module left over from another build is refused.
inline constexpr int kPracticeModuleVersion = 1;

// The module's file name and its entry point: a function
// `practice::PracticeFile* ombrava_practice_file(int version)` with C linkage,
// which gives nullptr when `version` is not its own. The name ends as the
// system's loadable modules do (OMBRAVA_MODULE_SUFFIX, src/CMakeLists.txt).
inline constexpr const char* kPracticeModuleFile = "ombrava-praxe" OMBRAVA_MODULE_SUFFIX;
constexpr const char* kPracticeModuleEntry = "ombrava_practice_file";

}  // namespace practice
