// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice database in SQLite through Qt SQL: the module ombrava-praxe,
// loaded by the practice log at its first use (practice/PracticeFile.h).

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QtGlobal>
#include <QVariant>

#include <array>
#include <memory>

#include "practice/PracticeFile.h"

namespace {

using practice::FileResult;
using practice::FileState;
using practice::Session;

// The steps that bring a file from schema version N to N + 1; step N - 1
// makes version N. A file made by an older program gets the steps it lacks.
constexpr std::array kMigrations = {
    // 1: the sessions, one row each, told apart by their start in UTC
    "CREATE TABLE sessions ("
    " start_utc INTEGER PRIMARY KEY,"
    " local_start INTEGER NOT NULL,"
    " offset_minutes INTEGER NOT NULL,"
    " start_text TEXT NOT NULL,"
    " seconds INTEGER NOT NULL,"
    " paused_seconds INTEGER NOT NULL,"
    " breaths INTEGER NOT NULL,"
    " inhale INTEGER NOT NULL, hold INTEGER NOT NULL, exhale INTEGER NOT NULL, rest INTEGER NOT NULL,"
    " ending INTEGER NOT NULL,"
    " sound INTEGER NOT NULL,"
    " tattva INTEGER, planet INTEGER, hour_number INTEGER NOT NULL, night INTEGER NOT NULL)",
    // 2: the days of the local clock, for the picture of months
    "CREATE INDEX sessions_by_local_start ON sessions (local_start)",
};
// Migrate indexes the steps up to kSchemaVersion, so a step added without raising the version, or
// the reverse, stops the build.
static_assert(kMigrations.size() == practice::kSchemaVersion);

// Open hands this to the driver; when the time runs out, the statement fails with SQLITE_BUSY and
// StateOf reports Busy.
constexpr int kBusyMs = 100;  // how long a write waits for another program's lock

FileState StateOf(const QSqlError& error)
{
    bool ok = false;
    // An extended SQLite code keeps its primary code in the low byte: 261 & 0xff = 5, which is
    // still a busy file.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    // An error without a number did not bring an SQLite code, so nothing closer than Failed can be
    // said.
    if (!ok)
        return FileState::Failed;
    switch (code) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return FileState::Busy;
    case 8:   // SQLITE_READONLY
    case 14:  // SQLITE_CANTOPEN
    case 23:  // SQLITE_AUTH
        return FileState::ReadOnly;
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
        return FileState::Damaged;
    default: return FileState::Failed;
    }
}

FileResult ResultOf(const QSqlError& error) { return {StateOf(error), error.text().toStdString()}; }

// Keeps no database handle, only the name under which Qt holds the connection; each method looks
// it up by that name, and the `false` keeps the lookup from opening it. Open comes first: the
// methods that read or change sessions, and the integrity check, answer "not open" until it has
// connected.
class SqliteFile final : public practice::PracticeFile {
public:
    // Each file its own connection, named by its address.
    SqliteFile() : name_(QStringLiteral("ombrava-praxe-%1").arg(reinterpret_cast<quintptr>(this))) {}
    ~SqliteFile() override { Close(); }
    // A copy would carry the same connection name, and its destructor would close the connection
    // under the first object.
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    FileResult Open(const std::string& path) override;
    FileResult Write(const std::vector<Session>& sessions, std::size_t& written) override;
    FileResult ReadAll(std::vector<Session>& sessions) override;
    FileResult Remove(std::int64_t utcStart) override;
    std::string IntegrityCheck() override;
    void Close() override;

private:
    FileResult Exec(const QString& statement);
    FileResult Migrate();
    FileResult WriteOne(const Session& session);

    QString name_;
    bool open_ = false;
};

// For statements whose rows nobody needs; the query ends with the call, so it leaves no statement
// active on the connection.
FileResult SqliteFile::Exec(const QString& statement)
{
    QSqlQuery query(QSqlDatabase::database(name_, false));
    if (!query.exec(statement))
        return ResultOf(query.lastError());
    return {};
}

FileResult SqliteFile::Open(const std::string& path)
{
    // Lets an object be opened again, with the same or another path, under its one connection
    // name.
    Close();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return {FileState::Failed,
                "Qt SQL has no SQLite driver (libqt6sql6-sqlite on Debian, sqldrivers\\qsqlite.dll beside the program "
                "on Windows)"};
    {
        // The handle lives only in this block, while the connection stays registered under name_
        // for the queries below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(QString::fromStdString(path));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyMs));
        if (!db.open())
            return ResultOf(db.lastError());
    }
    // Set before the checks, so after a failed check the object counts as open until Close.
    open_ = true;
    // quick_check reads every page: a damaged page shows now, not in the middle of a write.
    QSqlQuery check(QSqlDatabase::database(name_, false));
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        return ResultOf(check.lastError());
    // No row at all counts as damage too; otherwise the first complaint goes into the message.
    if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
        return {FileState::Damaged, "quick_check: " + (check.isValid() ? check.value(0).toString().toStdString() : "")};
    // Ends the read, since SQLite cannot switch to WAL while a transaction is open on the
    // connection.
    check.finish();
    QSqlQuery wal(QSqlDatabase::database(name_, false));
    if (!wal.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return ResultOf(wal.lastError());
    // SQLite answers with the mode now in force and need not raise an error when it could not
    // change it, so the answer itself is compared.
    if (!wal.next() || wal.value(0).toString() != QLatin1String("wal"))
        return {FileState::ReadOnly, "journal_mode stays " + wal.value(0).toString().toStdString()};
    wal.finish();
    // A session recorded is on the disk when its transaction ends.
    if (FileResult r = Exec(QStringLiteral("PRAGMA synchronous=FULL")); !r.Ok())
        return r;
    // Comes last, so the tables change only in a file that passed the check and is in WAL mode.
    return Migrate();
}

// A new file has user_version 0 and gets both steps; one at version 1 gets only the index; one at
// kSchemaVersion or above is left as it is.
FileResult SqliteFile::Migrate()
{
    QSqlQuery version(QSqlDatabase::database(name_, false));
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
        return ResultOf(version.lastError());
    const int from = version.value(0).toInt();
    version.finish();
    for (int step = from; step < practice::kSchemaVersion; ++step) {
        // Each step and its version number in one transaction: a step is done or not.
        if (FileResult r = Exec(QStringLiteral("BEGIN IMMEDIATE")); !r.Ok())
            return r;
        FileResult r = Exec(QString::fromLatin1(kMigrations[static_cast<std::size_t>(step)]));
        if (r.Ok())
            r = Exec(QStringLiteral("PRAGMA user_version=%1").arg(step + 1));
        if (r.Ok())
            r = Exec(QStringLiteral("COMMIT"));
        if (!r.Ok()) {
            // The rollback's own result is dropped, so the caller sees the first error. Steps
            // committed before stay, and the next Open goes on from there.
            Exec(QStringLiteral("ROLLBACK"));
            return r;
        }
    }
    return {};
}

FileResult SqliteFile::WriteOne(const Session& s)
{
    // IMMEDIATE takes the write lock at once, so a file locked by another program is noticed
    // before anything is inserted.
    if (FileResult r = Exec(QStringLiteral("BEGIN IMMEDIATE")); !r.Ok())
        return r;
    QSqlQuery insert(QSqlDatabase::database(name_, false));
    // A session whose UTC start is already in the table is passed over without an error and the
    // old row stays, so the same list can be written again.
    insert.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO sessions (start_utc, local_start, offset_minutes, start_text, seconds, paused_seconds,"
        " breaths, inhale, hold, exhale, rest, ending, sound, tattva, planet, hour_number, night)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // An empty QVariant is bound as NULL, which the tattva and planet columns allow.
    const QVariant none{};
    // The values are bound by position: their order must stay that of the column list, one for
    // each question mark.
    for (const QVariant& v :
         {QVariant::fromValue(qint64{s.UtcStart()}), QVariant::fromValue(qint64{s.localStart}),
          QVariant(s.offsetMinutes), QVariant(QString::fromStdString(practice::StartText(s))), QVariant(s.seconds),
          QVariant(s.pausedSeconds), QVariant(s.breaths), QVariant(s.inhale), QVariant(s.hold), QVariant(s.exhale),
          QVariant(s.rest), QVariant(static_cast<int>(s.ending)), QVariant(s.sound ? 1 : 0),
          s.tattva ? QVariant(static_cast<int>(*s.tattva)) : none,
          s.planet ? QVariant(static_cast<int>(*s.planet)) : none, QVariant(s.hourNumber), QVariant(s.night ? 1 : 0)})
        insert.addBindValue(v);
    FileResult r = insert.exec() ? FileResult{} : ResultOf(insert.lastError());
    insert.finish();
    if (r.Ok())
        r = Exec(QStringLiteral("COMMIT"));
    // A COMMIT that failed as busy leaves the transaction open, and the next BEGIN would then
    // fail, so this covers it as well.
    if (!r.Ok())
        Exec(QStringLiteral("ROLLBACK"));
    return r;
}

FileResult SqliteFile::Write(const std::vector<Session>& sessions, std::size_t& written)
{
    written = 0;
    if (!open_)
        return {FileState::Failed, "not open"};
    for (const Session& s : sessions) {
        // Each session has its own transaction: if the third of five fails, `written` is 2 and
        // those two stay in the file.
        if (FileResult r = WriteOne(s); !r.Ok())
            return r;
        ++written;
    }
    return {};
}

FileResult SqliteFile::ReadAll(std::vector<Session>& sessions)
{
    // Cleared even when the read then fails; after an error midway it holds the rows read so far.
    sessions.clear();
    if (!open_)
        return {FileState::Failed, "not open"};
    QSqlQuery q(QSqlDatabase::database(name_, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT local_start, offset_minutes, seconds, paused_seconds, breaths, inhale, hold,"
                               " exhale, rest, ending, sound, tattva, planet, hour_number, night"
                               " FROM sessions ORDER BY start_utc")))
        return ResultOf(q.lastError());
    while (q.next()) {
        Session s;
        s.localStart = q.value(0).toLongLong();
        s.offsetMinutes = q.value(1).toInt();
        s.seconds = q.value(2).toInt();
        s.pausedSeconds = q.value(3).toInt();
        s.breaths = q.value(4).toInt();
        s.inhale = q.value(5).toInt();
        s.hold = q.value(6).toInt();
        s.exhale = q.value(7).toInt();
        s.rest = q.value(8).toInt();
        const int ending = q.value(9).toInt();
        // A number that is no known ending is read as Stop.
        s.ending = ending == 0   ? practice::Ending::Length
                   : ending == 2 ? practice::Ending::Closed
                                 : practice::Ending::Stop;
        s.sound = q.value(10).toInt() != 0;
        // NULL becomes -1 because toInt would make it 0, which is a valid kind; numbers out of
        // range also leave the tattva unset.
        if (const int t = q.value(11).isNull() ? -1 : q.value(11).toInt(); t >= 0 && t < TattvaKinds)
            s.tattva = static_cast<Tattva>(t);
        if (const int p = q.value(12).isNull() ? -1 : q.value(12).toInt(); p >= 0 && p < PlanetKinds)
            s.planet = static_cast<Planet>(p);
        s.hourNumber = q.value(13).toInt();
        s.night = q.value(14).toInt() != 0;
        sessions.push_back(s);
    }
    // next() returns false at the end and on an error alike; only lastError tells them apart.
    if (q.lastError().isValid())
        return ResultOf(q.lastError());
    return {};
}

FileResult SqliteFile::Remove(std::int64_t utcStart)
{
    if (!open_)
        return {FileState::Failed, "not open"};
    QSqlQuery q(QSqlDatabase::database(name_, false));
    q.prepare(QStringLiteral("DELETE FROM sessions WHERE start_utc = ?"));
    q.addBindValue(QVariant::fromValue(qint64{utcStart}));
    // A start that is not in the table deletes no row and still counts as success.
    if (!q.exec())
        return ResultOf(q.lastError());
    return {};
}

std::string SqliteFile::IntegrityCheck()
{
    if (!open_)
        return "not open";
    QSqlQuery q(QSqlDatabase::database(name_, false));
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
        return q.lastError().text().toStdString();
    std::string found;
    // SQLite gives the single row "ok" for a sound file, otherwise a row for each problem; these
    // are joined with "; ".
    while (q.next())
        found += (found.empty() ? "" : "; ") + q.value(0).toString().toStdString();
    return found;
}

void SqliteFile::Close()
{
    // Without a registered connection there is nothing to do, so Open and the destructor can call
    // this at any time.
    if (!QSqlDatabase::contains(name_))
        return;
    {
        // This handle must be gone before removeDatabase, or Qt warns that the connection is still
        // in use.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
    open_ = false;
}

}  // namespace

extern "C" Q_DECL_EXPORT practice::PracticeFile* ombrava_practice_file(int version)
{
    // The version is compared before anything is created, so a program and a module that disagree
    // never share an object.
    if (version != practice::kPracticeModuleVersion)
        return nullptr;
    return new SqliteFile;  // NOLINT(cppcoreguidelines-owning-memory): the caller owns it
}
