// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice log against a database in a scratch folder: the schema made
// from an empty file, a locked file that keeps the session in memory until it
// can be written, a damaged file put aside with nothing lost, the summary's
// totals and streaks, and the CSV and JSON of the log.
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <optional>

#include "TestSupport.h"
#include "TestWorld.h"
#include "practice/Exchange.h"
#include "practice/PracticeLog.h"
#include "practice/Statistics.h"
#include "text/Cp1250.h"

using practice::Session;

namespace {

// A session of 10 minutes at 7:30 on `day`.`month`.2027, Prague's winter offset.
Session At(int month, int day, int hour = 7, int offset = 60)
{
    Session s;
    const auto start = practice::ParseStartText(QStringLiteral("2027-%1-%2T%3:30:00+00:00")
                                                    .arg(month, 2, 10, QLatin1Char('0'))
                                                    .arg(day, 2, 10, QLatin1Char('0'))
                                                    .arg(hour, 2, 10, QLatin1Char('0'))
                                                    .toStdString());
    s.localStart = start->first;
    s.offsetMinutes = offset;
    s.seconds = 600;
    s.pausedSeconds = 12;
    s.breaths = 25;
    s.inhale = 8;
    s.hold = 8;
    s.exhale = 8;
    s.ending = practice::Ending::Stop;
    s.sound = true;
    s.tattva = Tattva::Tejas;
    s.planet = Planet::Jupiter;
    s.hourNumber = 3;
    return s;
}

// A connection of the test's own to the database file.
class Connection {
public:
    explicit Connection(const QString& path) : name_(QStringLiteral("test-%1").arg(path))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        open_ = db.open();
    }
    ~Connection()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool exec(const QString& statement)
    {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        const bool ok = q.exec(statement);
        if (!ok)
            qWarning() << statement << q.lastError().text();
        return ok;
    }
    // The first column of each row of `statement`.
    QStringList values(const QString& statement)
    {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        QStringList out;
        if (!q.exec(statement))
            return {QStringLiteral("error: ") + q.lastError().text()};
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    bool open_ = false;

private:
    QString name_;
};

QStringList Starts(const std::vector<Session>& sessions)
{
    QStringList out;
    for (const Session& s : sessions)
        out << QString::fromStdString(practice::StartText(s));
    return out;
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}  // namespace

class TestPracticeLog : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        world_.emplace();
        scratch_.emplace();
        world_->services->clock = [] { return EncodeDate(2027, 3, 15) + EncodeTime(20, 0, 0, 0); };
    }
    void cleanup()
    {
        scratch_.reset();
        world_.reset();
    }

    // An empty file (as a crash at its making leaves) is a database of no
    // version: every step runs, in WAL mode, and the session goes in.
    void migrationFromAnEmptyFile()
    {
        const QString path = scratch_->practiceFile();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        {
            practice::PracticeLog log;
            QVERIFY(log.Record(At(3, 15)));
            QCOMPARE(log.Problem(), std::string());
            QCOMPARE(log.IntegrityCheck(), std::string("ok"));
        }
        Connection db(path);
        QVERIFY(db.open_);
        QCOMPARE(db.values(QStringLiteral("PRAGMA user_version")), QStringList{QStringLiteral("2")});
        QCOMPARE(db.values(QStringLiteral("PRAGMA journal_mode")), QStringList{QStringLiteral("wal")});
        QCOMPARE(db.values(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name")),
                 QStringList{QStringLiteral("sessions_by_local_start")});
        QCOMPARE(
            db.values(QStringLiteral("SELECT start_text || ' ' || seconds || ' ' || paused_seconds || ' ' || "
                                     "breaths || ' ' || tattva || ' ' || planet || ' ' || hour_number FROM sessions")),
            QStringList{QStringLiteral("2027-03-15T07:30:00+01:00 600 12 25 2 5 3")});
    }

    // A file of version 1 gets the step it lacks and keeps its sessions.
    void migrationFromTheFirstVersion()
    {
        const QString path = scratch_->practiceFile();
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            practice::PracticeLog log;
            QVERIFY(log.Record(At(3, 14)));
        }
        {
            Connection db(path);
            QVERIFY(db.exec(QStringLiteral("DROP INDEX sessions_by_local_start")));
            QVERIFY(db.exec(QStringLiteral("PRAGMA user_version=1")));
        }
        practice::PracticeLog log;
        QCOMPARE(Starts(log.Sessions()), QStringList{QStringLiteral("2027-03-14T07:30:00+01:00")});
        Connection db(path);
        QCOMPARE(db.values(QStringLiteral("PRAGMA user_version")), QStringList{QStringLiteral("2")});
        QCOMPARE(db.values(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")),
                 QStringList{QStringLiteral("sessions_by_local_start")});
    }

    // Another program holds the write lock: the session waits in memory with
    // the page's line, counts among the sessions, and goes in once the lock is gone.
    void lockedDatabaseKeepsTheSessionAndWritesItLater()
    {
        practice::PracticeLog log;
        int changes = 0;
        log.onChange = [&] { ++changes; };
        QVERIFY(log.Record(At(3, 14)));
        QCOMPARE(log.Sessions().size(), std::size_t{1});
        auto other = std::make_unique<Connection>(scratch_->practiceFile());
        QVERIFY(other->exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(!log.Record(At(3, 15)));
        QCOMPARE(log.Waiting(), std::size_t{1});
        QCOMPARE(
            ToUtf8(log.Problem()),
            std::string("Praxe: databázi praxe právě používá jiný program; cvičení je v paměti a zapíše se později."));
        QCOMPARE(Starts(log.Sessions()), QStringList({QStringLiteral("2027-03-14T07:30:00+01:00"),
                                                      QStringLiteral("2027-03-15T07:30:00+01:00")}));
        QVERIFY(!log.Flush());  // still locked
        QVERIFY(other->exec(QStringLiteral("ROLLBACK")));
        other.reset();
        const int before = changes;
        QVERIFY(log.Flush());
        QVERIFY(changes > before);
        QCOMPARE(log.Waiting(), std::size_t{0});
        QCOMPARE(log.Problem(), std::string());
        Connection db(scratch_->practiceFile());
        QCOMPARE(
            db.values(QStringLiteral("SELECT start_text FROM sessions ORDER BY start_utc")),
            QStringList({QStringLiteral("2027-03-14T07:30:00+01:00"), QStringLiteral("2027-03-15T07:30:00+01:00")}));
    }

    // A file that cannot be written: the session waits, the line says why.
    void readOnlyDatabaseKeepsTheSession()
    {
        {
            practice::PracticeLog log;
            QVERIFY(log.Record(At(3, 14)));
        }
        const QString path = scratch_->practiceFile();
        const QString folder = QFileInfo(path).absolutePath();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner);
        // As root the modes do not hold; nor, under Wine as root, does the
        // read-only attribute (Wine keeps it in the modes), which QFileInfo
        // reads, so the file is also opened for writing.
        QFile probe(path);
        if (QFileInfo(path).isWritable() || probe.open(QIODevice::ReadWrite)) {
            probe.close();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            QSKIP("the files stay writable (the tests run as root)");
        }
        std::optional<practice::PracticeLog> log(std::in_place);
        QVERIFY(!log->Record(At(3, 15)));
        QCOMPARE(log->Waiting(), std::size_t{1});
        QVERIFY(!log->Problem().empty());
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(log->Flush());
        log.reset();
        Connection db(path);
        QCOMPARE(db.values(QStringLiteral("SELECT count(*) FROM sessions")), QStringList{QStringLiteral("2")});
    }

    // Bytes overwritten: the file goes aside unchanged under the day's name,
    // a new one is started with every session the log knew, nothing is deleted.
    void damagedFileIsPutAsideWithNothingLost()
    {
        const QString path = scratch_->practiceFile();
        {
            practice::PracticeLog log;
            QVERIFY(log.Record(At(3, 13)));
            QVERIFY(log.Record(At(3, 14)));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.write(QByteArray(100, 'x')) == 100);  // the header
        file.close();
        const QByteArray damaged = Bytes(path);

        std::optional<practice::PracticeLog> log(std::in_place);
        QVERIFY(log->Record(At(3, 15)));
        const QString aside = path + QStringLiteral(".poškozená-2027-03-15");
        QCOMPARE(Bytes(aside), damaged);
        QCOMPARE(
            ToUtf8(log->Problem()),
            std::string("Praxe: poškozená databáze odložena jako praxe.sqlite.poškozená-2027-03-15, založena nová."));
        QCOMPARE(Starts(log->Sessions()), QStringList{QStringLiteral("2027-03-15T07:30:00+01:00")});
        QCOMPARE(log->IntegrityCheck(), std::string("ok"));

        // Damaged again the same day: the second goes aside beside the first.
        log.emplace();
        QVERIFY(log->Record(At(3, 16)));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.write(QByteArray(100, 'y')) == 100);
        file.close();
        log.emplace();
        QVERIFY(log->Record(At(3, 17)));
        QVERIFY(QFileInfo::exists(aside));
        QVERIFY(QFileInfo::exists(aside + QStringLiteral("-2")));
        QCOMPARE(Starts(log->Sessions()), QStringList{QStringLiteral("2027-03-17T07:30:00+01:00")});
    }

    void deleteRemovesFromTheFile()
    {
        {
            practice::PracticeLog log;
            QVERIFY(log.Record(At(3, 13)));
            QVERIFY(log.Record(At(3, 14)));
            QVERIFY(log.Remove(At(3, 13).UtcStart()));
        }
        practice::PracticeLog log;
        QCOMPARE(Starts(log.Sessions()), QStringList{QStringLiteral("2027-03-14T07:30:00+01:00")});
    }

    // Today, this week (from Monday), this month and all; the streaks run
    // over the end of February and the change to summer time (28.3.2027).
    void totalsAndStreaks()
    {
        std::vector<Session> sessions;
        for (int day = 25; day <= 28; ++day)
            sessions.push_back(At(2, day));
        for (int day = 1; day <= 3; ++day)
            sessions.push_back(At(3, day));  // 7 days over the month's end
        for (int day = 26; day <= 31; ++day)
            sessions.push_back(At(3, day, 7, day >= 28 ? 120 : 60));
        sessions.push_back(At(3, 31, 23, 120));  // two on the last day
        const std::int64_t today = practice::LocalDay(At(3, 31));
        const practice::Summary s = practice::Summarize(sessions, today);
        QCOMPARE(s.longestStreak, 7);
        QCOMPARE(s.currentStreak, 6);
        QCOMPARE(s.today, (practice::Totals{1200, 2}));
        QCOMPARE(s.week, (practice::Totals{2400, 4}));  // Monday 29.3. to Wednesday 31.3.
        QCOMPARE(s.month, (practice::Totals{3 * 600 + 7 * 600, 10}));
        QCOMPARE(s.all, (practice::Totals{14 * 600, 14}));
        QCOMPARE(s.secondsByTattva[static_cast<int>(Tattva::Tejas)], 14 * 600);
        QCOMPARE(s.secondsByPlanet[static_cast<int>(Planet::Jupiter)], 14 * 600);
        // Today still open: the streak up to yesterday counts.
        QCOMPARE(practice::Summarize(sessions, today + 1).currentStreak, 6);
        QCOMPARE(practice::Summarize(sessions, today + 2).currentStreak, 0);
    }

    void csvAndJson()
    {
        Session plain = At(3, 14);
        Session none = At(3, 15, 21, -150);  // no almanac, a negative offset
        none.tattva.reset();
        none.planet.reset();
        none.hourNumber = 0;
        none.sound = false;
        none.ending = practice::Ending::Length;
        none.rest = 4;
        Session akasa = At(3, 16);
        akasa.tattva = Tattva::Akasa;
        akasa.planet = Planet::Venuse;
        akasa.night = true;
        akasa.ending = practice::Ending::Closed;
        const std::vector<Session> sessions{plain, none, akasa};
        const std::string csv = practice::SessionsCsv(sessions);
        QCOMPARE(csv, std::string("zacatek,delka_s,pauzy_s,dechy,nadech,zadrz,vydech,zadrz_po_vydechu,konec,zvuk,"
                                  "tattva,planeta,hodina,noc\r\n"
                                  "2027-03-14T07:30:00+01:00,600,12,25,8,8,8,0,stop,1,Tejas,Jupiter,3,0\r\n"
                                  "2027-03-15T21:30:00-02:30,600,12,25,8,8,8,4,delka,0,,,,\r\n"
                                  "2027-03-16T07:30:00+01:00,600,12,25,8,8,8,0,zavreno,1,Akaša,Venuše,3,1\r\n"));
        const practice::CsvRead read = practice::ReadSessionsCsv(csv);
        QCOMPARE(read.failure, std::string());
        QVERIFY(read.sessions == sessions);
        QCOMPARE(practice::SessionsCsv(read.sessions), csv);
        const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(practice::SessionsJson(sessions)));
        QCOMPARE(json.array().size(), 3);
        QCOMPARE(
            QJsonDocument(json.array().at(2).toObject()).toJson(QJsonDocument::Compact),
            QByteArray("{\"dechy\":25,\"delka_s\":600,\"hodina\":3,\"konec\":\"zavreno\",\"nadech\":8,\"noc\":true,"
                       "\"pauzy_s\":12,\"planeta\":\"Venuše\",\"tattva\":\"Akaša\",\"vydech\":8,"
                       "\"zacatek\":\"2027-03-16T07:30:00+01:00\",\"zadrz\":8,\"zadrz_po_vydechu\":0,\"zvuk\":true}"));
        QCOMPARE(json.array().at(1).toObject().value(QStringLiteral("tattva")), QJsonValue());
    }

    void csvLinesThatAreNoSession_data()
    {
        QTest::addColumn<QString>("line");
        // clang-format off
        QTest::newRow("no time")      << "2027-03-14,600,12,25,8,8,8,0,stop,1,Tejas,Jupiter,3,0";
        QTest::newRow("31 April")     << "2027-04-31T07:30:00+01:00,600,12,25,8,8,8,0,stop,1,Tejas,Jupiter,3,0";
        QTest::newRow("ending")       << "2027-03-14T07:30:00+01:00,600,12,25,8,8,8,0,konec,1,Tejas,Jupiter,3,0";
        QTest::newRow("tattva")       << "2027-03-14T07:30:00+01:00,600,12,25,8,8,8,0,stop,1,Ohen,Jupiter,3,0";
        QTest::newRow("hour")         << "2027-03-14T07:30:00+01:00,600,12,25,8,8,8,0,stop,1,Tejas,Jupiter,13,0";
        QTest::newRow("a column less")<< "2027-03-14T07:30:00+01:00,600,12,25,8,8,8,0,stop,1,Tejas,Jupiter,3";
        QTest::newRow("negative")     << "2027-03-14T07:30:00+01:00,-600,12,25,8,8,8,0,stop,1,Tejas,Jupiter,3,0";
        // clang-format on
    }

    void csvLinesThatAreNoSession()
    {
        QFETCH(QString, line);
        const practice::CsvRead read =
            practice::ReadSessionsCsv(practice::SessionsCsv({At(3, 13)}) + line.toStdString() + "\n");
        QCOMPARE(read.failure, std::string("Řádek 3 není záznam cvičení."));
    }

    // Import of the log's own CSV into a log that holds some: the known
    // starts are skipped, the others written.
    void importSkipsDuplicates()
    {
        const std::string csv = practice::SessionsCsv({At(3, 13), At(3, 14), At(3, 15)});
        {
            practice::PracticeLog log;
            QVERIFY(log.Record(At(3, 14)));
            const practice::CsvRead read = practice::ReadSessionsCsv(csv);
            QCOMPARE(log.Import(read.sessions), 2);
            QCOMPARE(log.Import(read.sessions), 0);
        }
        practice::PracticeLog log;
        QCOMPARE(practice::SessionsCsv(log.Sessions()), csv);
    }

private:
    std::optional<TestWorld> world_;
    std::optional<ScratchDir> scratch_;
};

QTEST_GUILESS_MAIN(TestPracticeLog)
#include "test_practice_log.moc"
