// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice/PracticeLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

#include "text/Clock.h"
#include "text/Conversions.h"
#include "text/Cp1250.h"

namespace practice {

namespace {

// Keeps the practice sessions in memory and passes them to a database file made by a module loaded
// at run time. Record and Import put sessions into waiting_, and Flush opens the file and writes
// them; what fails stays in waiting_ for the next Flush. Results of the steps on the file go
// through Handle, which sets the problem line and, for a damaged file, calls PutAside to start a
// new one. That can change open_, waiting_ and problem_ in the middle of a caller's step. Once
// loaded_ is set, sessions_ is kept sorted by UTC start, which the binary searches need.
bool EarlierStart(const Session& a, const Session& b) { return a.UtcStart() < b.UtcStart(); }

// The module, loaded once from the first folder that holds it.
class ModuleLoader {
public:
    explicit ModuleLoader(QStringList folders) : folders_(std::move(folders)) {}
    std::unique_ptr<PracticeFile> Make(std::string& failure)
    {
        // A failed load leaves entry_ null, so the next call searches the folders again; after a
        // success the same entry point serves every file.
        if (!entry_ && !Load(failure))
            return nullptr;
        std::unique_ptr<PracticeFile> file(entry_(kPracticeModuleVersion));
        if (!file)
            failure = "the module ombrava-praxe is of another build";
        return file;
    }

private:
    using Entry = PracticeFile* (*)(int);
    bool Load(std::string& failure)
    {
        for (const QString& folder : folders_) {
            const QString path = QDir(folder).filePath(QString::fromLatin1(kPracticeModuleFile));
            // Only a missing file leads on to the next folder. A module that is there but does not
            // load ends the search with its own error.
            if (!QFileInfo::exists(path))
                continue;
            library_ = std::make_unique<QLibrary>(path);
            if (!library_->load()) {
                failure = library_->errorString().toStdString();
                return false;
            }
            entry_ = reinterpret_cast<Entry>(library_->resolve(kPracticeModuleEntry));  // NOLINT(*-reinterpret-cast)
            if (!entry_)
                failure = path.toStdString() + " is not the practice module";
            return entry_ != nullptr;
        }
        failure = std::string(kPracticeModuleFile) + " is not in " + folders_.join(QStringLiteral(", ")).toStdString();
        return false;
    }
    QStringList folders_;
    std::unique_ptr<QLibrary> library_;  // never unloaded: the files' code lives there
    Entry entry_ = nullptr;
};

std::string WaitLine(const char* why)
{
    // The literals are UTF-8, while the problem line is kept in Windows-1250.
    return ToCp1250(std::string("Praxe: ") + why + "; cvičení je v paměti a zapíše se později.");
}

std::string ProblemLine(const FileResult& result)
{
    switch (result.state) {
    case FileState::Busy: return WaitLine("databázi praxe právě používá jiný program");
    case FileState::ReadOnly: return WaitLine("do databáze praxe nelze zapisovat");
    case FileState::Damaged: return WaitLine("databáze praxe je poškozená");
    case FileState::Failed:
    case FileState::Ok: break;
    }
    return WaitLine("databázi praxe nelze otevřít");
}

// "2027-01-01" of the clock's day.
std::string DayOfClock()
{
    const DateParts d = DateFields(CurrentStamp());
    char text[16];
    // The remainders limit the width of each part, so the text fits the 16 bytes whatever the
    // clock says.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
    return text;
}

}  // namespace

std::string DefaultPracticePath()
{
    // AppDataLocation is <data>/<organisation>/<program>; the log keeps to
    // <data>/ombrava whatever the program's name.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The tail that Qt adds for the program: with organisation Org and program Prog it is
    // "/Org/Prog", and <data>/Org/Prog is cut to <data>. If the folder does not end so, the
    // generic data folder is used.
    QString own = QStringLiteral("/") + QCoreApplication::applicationName();
    if (!QCoreApplication::organizationName().isEmpty())
        own.prepend(QStringLiteral("/") + QCoreApplication::organizationName());
    if (folder.endsWith(own))
        folder.chop(own.size());
    else
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return (folder + QStringLiteral("/ombrava/praxe.sqlite")).toStdString();
}

std::function<std::unique_ptr<PracticeFile>(std::string& failure)> ModuleFiles(QStringList folders)
{
    // Shared, so that copies of the returned function use one loader and the module is loaded once
    // for them all.
    auto loader = std::make_shared<ModuleLoader>(std::move(folders));
    return [loader](std::string& failure) { return loader->Make(failure); };
}

QStringList DefaultPracticeModuleFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    // A relative folder is taken from the parent of the program's folder: with the program in
    // /opt/x/bin, "lib/x" becomes /opt/x/lib/x.
    const QString installed = QStringLiteral(OMBRAVA_PRACTICE_MODULE_DIR);
    return {program, QDir::isAbsolutePath(installed) ? installed
                                                     : QDir::cleanPath(program + QStringLiteral("/../") + installed)};
}

namespace {

PracticeStorage& UserStorage()
{
    static PracticeStorage storage{DefaultPracticePath(), ModuleFiles(DefaultPracticeModuleFolders())};
    return storage;
}

}  // namespace

seam::Slot<PracticeStorage>& PracticeStorageSlot()
{
    static seam::Slot<PracticeStorage> slot(&UserStorage);
    return slot;
}

PracticeLog::~PracticeLog()
{
    // Flush ends by calling onChange, so whatever that function uses must still exist when the log
    // is destroyed with sessions waiting.
    if (!waiting_.empty())
        Flush();
}

void PracticeLog::Changed()
{
    if (onChange)
        onChange();
}

// One line on stderr and one for the window; a damaged file is put aside.
// True when the step went well.
bool PracticeLog::Handle(const FileResult& result, const char* step)
{
    if (result.Ok())
        return true;
    std::fprintf(stderr, "Ombrava: praxe: %s: %s: %s\n", path_.c_str(), step, result.detail.c_str());
    // Set before PutAside, which replaces it with its own notice once the file is renamed. If the
    // rename fails, the line about the damage stays.
    problem_ = ProblemLine(result);
    if (result.state == FileState::Damaged)
        PutAside(result);
    return false;
}

bool PracticeLog::Open()
{
    if (open_)
        return true;
    const PracticeStorage& storage = CurrentPracticeStorage();
    path_ = storage.path;
    // The file object is made once and kept after a failed open, so a later try goes straight to
    // opening.
    if (!file_) {
        std::string failure;
        file_ = storage.make(failure);
        if (!file_) {
            std::fprintf(stderr, "Ombrava: praxe: %s\n", failure.c_str());
            problem_ = WaitLine("databázi praxe nelze otevřít");
            return false;
        }
    }
    // The database makes its file but not the folders above it.
    QDir().mkpath(QFileInfo(QString::fromStdString(path_)).absolutePath());
    open_ = false;
    if (Handle(file_->Open(path_), "open"))
        open_ = true;
    else if (!open_)  // a damaged file put aside leaves the new one open
        file_->Close();
    // Can be true although the open above failed: Handle may have put a damaged file aside and
    // opened a new one.
    return open_;
}

// The damaged file and its journal go aside as praxe.sqlite.poškozená-DATUM
// (never deleted); a new file takes every session known.
void PracticeLog::PutAside(const FileResult& result)
{
    // The file must be closed before the rename, and open_ cleared so that the next Open does not
    // take the old one for usable.
    file_->Close();
    open_ = false;
    const QString path = QString::fromStdString(path_);
    const QString base = path + QStringLiteral(".poškozená-") + QString::fromStdString(DayOfClock());
    // A name already taken gets a number: a second damaged file on the same day ends in "-2", a
    // third in "-3".
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + QStringLiteral("-%1").arg(n);
    if (!QFile::rename(path, aside)) {
        std::fprintf(stderr, "Ombrava: praxe: %s cannot be put aside\n", path_.c_str());
        return;
    }
    // SQLite finds these two by the database's name, so they take the new name too and do not stay
    // beside the fresh file.
    for (const QString& part : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(path + part))
            QFile::rename(path + part, aside + part);
    std::fprintf(stderr, "Ombrava: praxe: %s was damaged (%s); put aside as %s, a new one started\n", path_.c_str(),
                 result.detail.c_str(), aside.toStdString().c_str());
    // Whatever was read from the damaged file is written into the new one.
    if (loaded_)
        waiting_ = sessions_;
    // Flush looks for the word "odložena" in this text to keep the notice after a good write; the
    // two places must change together.
    problem_ = ToCp1250("Praxe: poškozená databáze odložena jako " + QFileInfo(aside).fileName().toStdString() +
                        ", založena nová.");
    // Not passed to Handle, which could come back here. On failure open_ stays false and the next
    // Open tries again.
    if (file_->Open(path_).Ok())
        open_ = true;
}

bool PracticeLog::Flush()
{
    if (waiting_.empty())
        return true;
    // At most two rounds: the second is for the new file after a damaged one was put aside. Any
    // other failure leaves the rest waiting.
    for (int attempt = 0; attempt < 2 && !waiting_.empty(); ++attempt) {
        if (!Open())
            break;
        std::size_t written = 0;
        const FileResult result = file_->Write(waiting_, written);
        // Drops what went in, also after a failure: with five waiting and three written, the last
        // two stay. This must come before Handle, since PutAside may refill waiting_ with every
        // known session, and the erase would then remove the wrong ones.
        waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(written));
        // A file found damaged now is put aside: once more with the new one.
        if (Handle(result, "write") || result.state != FileState::Damaged)
            break;
    }
    if (waiting_.empty() && problem_.find(ToCp1250("odložena")) == std::string::npos)
        problem_.clear();
    Changed();
    return waiting_.empty();
}

void PracticeLog::Known(const Session& session)
{
    // Before loading there is no list to keep; Sessions later adds what is waiting by itself.
    if (!loaded_)
        return;
    const auto at = std::lower_bound(sessions_.begin(), sessions_.end(), session, EarlierStart);
    if (at == sessions_.end() || at->UtcStart() != session.UtcStart())
        sessions_.insert(at, session);
}

bool PracticeLog::Record(const Session& session)
{
    // Comes before the write: if the file proves damaged, PutAside refills waiting_ from
    // sessions_, and a session not yet there would be lost.
    Known(session);
    waiting_.push_back(session);
    return Flush();
}

const std::vector<Session>& PracticeLog::Sessions()
{
    if (loaded_)
        return sessions_;
    if (Open()) {
        std::vector<Session> read;
        if (Handle(file_->ReadAll(read), "read"))
            sessions_ = std::move(read);
    }
    // Set before the loop, because Known does nothing until it is true. A waiting session with the
    // start of one from the file is not added twice.
    loaded_ = true;
    for (const Session& s : std::vector<Session>(waiting_))
        Known(s);
    return sessions_;
}

bool PracticeLog::Remove(std::int64_t utcStart)
{
    Sessions();
    const auto same = [utcStart](const Session& s) { return s.UtcStart() == utcStart; };
    const bool waited = std::erase_if(waiting_, same) > 0;
    // A session that was still waiting is only dropped from memory. The file is asked just for the
    // others, and if it refuses, sessions_ keeps the session.
    if (!waited && (!Open() || !Handle(file_->Remove(utcStart), "delete"))) {
        Changed();
        return false;
    }
    std::erase_if(sessions_, same);
    Changed();
    return true;
}

int PracticeLog::Import(const std::vector<Session>& sessions)
{
    Sessions();
    int added = 0;
    for (const Session& s : sessions) {
        // Searched anew for each session, since every insert moves the places. As the insert
        // happens at once, a start that occurs twice in the import is added once.
        const auto at = std::lower_bound(sessions_.begin(), sessions_.end(), s, EarlierStart);
        if (at != sessions_.end() && at->UtcStart() == s.UtcStart())
            continue;
        sessions_.insert(at, s);
        waiting_.push_back(s);
        ++added;
    }
    // The count returned is of sessions new to the log; those the file did not take are counted
    // too and wait.
    Flush();
    return added;
}

std::string PracticeLog::IntegrityCheck() { return Open() ? file_->IntegrityCheck() : problem_; }

}  // namespace practice
