// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// kill -9 while the practice log writes: a child process records session
// after session and says each one once recorded; the test kills it (SIGKILL)
// after a random number of them, twenty times. Every session said to be
// recorded is in the database, and it passes PRAGMA integrity_check.
#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>
#include <set>

#include "practice/PracticeLog.h"

namespace {

// This variable also makes the program act as the child. RecordUntilKilled and main spell both
// names out again, so a change here has to be made there too.
const QString kDatabaseVariable = QStringLiteral("OMBRAVA_KILL_DATABASE");
const QString kRunVariable = QStringLiteral("OMBRAVA_KILL_RUN");

// Every field set here follows from n alone, so the parent can rebuild a whole session from the
// number the child printed. For n = 10003 the start is 1800600180, with 303 seconds, 3 breaths and
// hour 8.
practice::Session Numbered(int n)
{
    practice::Session s;
    // A minute per number, at a fixed offset, gives each session a start of its own, by which the
    // test finds it again.
    s.localStart = 1800000000 + std::int64_t{n} * 60;
    s.offsetMinutes = 60;
    s.seconds = 300 + n % 100;
    s.breaths = n % 50;
    s.inhale = s.hold = s.exhale = 8;
    s.tattva = static_cast<Tattva>(n % TattvaKinds);
    s.planet = static_cast<Planet>(n % PlanetKinds);
    s.hourNumber = 1 + n % 12;
    return s;
}

practice::PracticeStorage StorageAt(const QString& path)
{
    return {path.toStdString(), practice::ModuleFiles({QStringLiteral(OMBRAVA_PRACTICE_MODULE_BUILD_DIR)})};
}

// The child: records sessions run * 10000 + 0, 1, 2, ... until it is killed.
int RecordUntilKilled()
{
    const practice::ScopedPracticeStorage storage(StorageAt(qEnvironmentVariable("OMBRAVA_KILL_DATABASE")));
    const int run = qEnvironmentVariable("OMBRAVA_KILL_RUN").toInt();
    practice::PracticeLog log;
    // The limit keeps the runs' numbers apart: run 3 has 30000 to 39999, run 4 begins at 40000.
    for (int i = 0; i < 10000; ++i) {
        // Recording comes before printing: a printed number is a promise that the session is
        // stored. The other way round, a kill between the two would look like a lost session.
        if (!log.Record(Numbered(run * 10000 + i)))
            return 4;
        std::printf("%d\n", run * 10000 + i);
        // Output to a pipe is buffered, so without the flush the parent would wait for numbers
        // that die with the child.
        std::fflush(stdout);
    }
    return 3;  // not killed
}

}  // namespace

class TestPracticeKill : public QObject {
    Q_OBJECT

private slots:
    void recordedSessionsSurviveKills()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("praxe.sqlite"));
        // The seed is logged so that the same counts before each kill can be drawn again; the
        // exact moment of a kill still varies.
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        std::set<int> recorded;
        for (int run = 0; run < 20; ++run) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kDatabaseVariable, path);
            env.insert(kRunVariable, QString::number(run));
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForStarted(30000));
            // The upper bound is excluded, so 1 to 11 sessions are awaited, at least one in each
            // run.
            const int wanted = random.bounded(1, 12);
            int seen = 0;
            while (seen < wanted) {
                // Waits only when no whole line is buffered; waiting with one at hand could block
                // although there is something to read.
                if (!child.canReadLine())
                    QVERIFY2(child.waitForReadyRead(30000), "the child wrote nothing");
                while (child.canReadLine() && seen < wanted) {
                    recorded.insert(child.readLine().trimmed().toInt());
                    ++seen;
                }
            }
            child.kill();  // SIGKILL, in the middle of the next write
            QVERIFY(child.waitForFinished(30000));
            // Leaving by itself, with 3 or 4, would be a normal exit and fail here.
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            // What it said before the kill landed counts too.
            for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
                if (!line.trimmed().isEmpty())
                    recorded.insert(line.trimmed().toInt());
        }
        const practice::ScopedPracticeStorage storage(StorageAt(path));
        practice::PracticeLog log;
        QCOMPARE(log.IntegrityCheck(), std::string("ok"));
        std::set<std::int64_t> inFile;
        for (const practice::Session& s : log.Sessions())
            inFile.insert(s.UtcStart());
        // Checked in one direction only: the file may hold more, since a kill can fall between
        // recording a session and printing its number.
        for (int n : recorded) {
            const practice::Session s = Numbered(n);
            QVERIFY2(inFile.contains(s.UtcStart()), qPrintable(QStringLiteral("session %1 is lost").arg(n)));
            const auto found = std::find_if(log.Sessions().begin(), log.Sessions().end(),
                                            [&](const practice::Session& x) { return x.UtcStart() == s.UtcStart(); });
            // The start alone is not enough; the whole session has to come back as it was
            // recorded.
            QVERIFY(*found == s);
        }
        qInfo("%zu sessions recorded over the kills", recorded.size());
        // Twenty runs with at least one number each, from ranges that do not overlap, give at
        // least 20 different ones.
        QVERIFY(recorded.size() >= 20);
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Decided before any test runs, so a child records and never starts children of its own.
    if (qEnvironmentVariableIsSet("OMBRAVA_KILL_DATABASE"))
        return RecordUntilKilled();
    TestPracticeKill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_practice_kill.moc"
