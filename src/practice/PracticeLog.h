// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The practice log: every session kept, written to the practice database
// (praxe.sqlite in the user's data folder) when it ends. The database is
// opened at the first need, through the module that links Qt SQL. A file
// that cannot be written never loses a session: it waits in memory, with one
// Czech line for the window and one on stderr, and goes in at the next write
// that succeeds; a damaged file is put aside under a new name and a new one
// started.

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "practice/PracticeFile.h"
#include "practice/Session.h"
#include "text/Seam.h"

namespace practice {

// Where the database is and how its file is made: the seam of the practice
// database. The real one: praxe.sqlite in the user's data folder (the
// folder of AppDataLocation without the program's own part:
// $XDG_DATA_HOME/ombrava, %APPDATA%\ombrava), the module from the program's
// folders.
struct PracticeStorage {
    std::string path;  // UTF-8
    // A new, unopened file; nullptr with the reason in `failure` when none can be made.
    std::function<std::unique_ptr<PracticeFile>(std::string& failure)> make;
};

// The slot of the storage in use: the real one from the start (made at its
// first use).
seam::Slot<PracticeStorage>& PracticeStorageSlot();
// The installed storage; the real one until a guard replaces it.
inline PracticeStorage& CurrentPracticeStorage() { return *PracticeStorageSlot(); }
// The user's database path: <data folder>/ombrava/praxe.sqlite.
std::string DefaultPracticePath();
// Files made by the module ombrava-praxe from the first of `folders` that
// holds it; the module stays loaded until the program ends.
std::function<std::unique_ptr<PracticeFile>(std::string& failure)> ModuleFiles(QStringList folders);
// The folders the module is looked for in: the program's own, then the installed one.
QStringList DefaultPracticeModuleFolders();

// Puts a storage in use for the lifetime of the guard, then the one before.
class ScopedPracticeStorage : public seam::Holding<PracticeStorage> {
public:
    explicit ScopedPracticeStorage(PracticeStorage storage) : Holding(PracticeStorageSlot(), std::move(storage)) {}
};

class PracticeLog {
public:
    PracticeLog() = default;
    // Writes what waits, a last time.
    ~PracticeLog();
    PracticeLog(const PracticeLog&) = delete;
    PracticeLog& operator=(const PracticeLog&) = delete;

    // Keeps a session and writes it with whatever waits; false when it waits in memory.
    bool Record(const Session& session);
    // Writes what waits; true when nothing waits any more.
    bool Flush();
    // Every session known, oldest first: the file's (read at the first
    // call) and those waiting to be written.
    const std::vector<Session>& Sessions();
    // Deletes the session that started at `utcStart`; false when the file refused.
    bool Remove(std::int64_t utcStart);
    // Adds the sessions whose start is not known yet; how many were added.
    int Import(const std::vector<Session>& sessions);
    std::size_t Waiting() const { return waiting_.size(); }
    // The Czech line (Windows-1250) of the last failure; empty when all is written.
    const std::string& Problem() const { return problem_; }
    // The database's own check ("ok"), for tests and the command line.
    std::string IntegrityCheck();
    // Called after every change of the sessions or of the problem line.
    std::function<void()> onChange;

private:
    bool Open();
    bool Handle(const FileResult& result, const char* step);
    void PutAside(const FileResult& result);
    void Changed();
    void Known(const Session& session);

    std::unique_ptr<PracticeFile> file_;
    std::string path_;
    bool open_ = false;
    bool loaded_ = false;
    std::vector<Session> sessions_;  // when loaded_: all known, by their UTC start
    std::vector<Session> waiting_;   // not yet in the file, in order
    std::string problem_;
};

}  // namespace practice
