// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// `ombrava --history`: the log's summary and sessions newest first, its CSV
// and JSON, without a window; a log never made is empty and stays unmade.
#include <QtTest>

#include <optional>

#include "TestSupport.h"
#include "TestWorld.h"
#include "app/practice/HistoryCommand.h"
#include "practice/Exchange.h"
#include "practice/PracticeLog.h"

namespace {

// Builds one finished session of March 2026 that starts at a quarter past the given hour. Apart
// from the start and the length all sessions are alike, so the expected lines below differ only in
// those two. At(27, 6, 10) is the one listed as 2026-03-27T06:15:00+01:00, 10 min 5 s.
practice::Session At(int day, int hour, int minutes)
{
    practice::Session s;
    // The text carries a zero offset so that the hour passed in is the local hour itself; the real
    // offset, 60 minutes, is set separately and shows as +01:00.
    s.localStart = practice::ParseStartText(QStringLiteral("2026-03-%1T%2:15:00+00:00")
                                                .arg(day, 2, 10, QLatin1Char('0'))
                                                .arg(hour, 2, 10, QLatin1Char('0'))
                                                .toStdString())
                       ->first;
    s.offsetMinutes = 60;
    // The odd five seconds show what is rounded: a session's own line prints them, while the
    // summary drops them (605 s + 1205 s = 1810 s, given as 30 min).
    s.seconds = minutes * 60 + 5;
    s.breaths = minutes * 2;
    s.inhale = 4;
    s.hold = 7;
    s.exhale = 8;
    s.ending = practice::Ending::Length;
    s.tattva = Tattva::Apas;
    s.planet = Planet::Saturn;
    s.hourNumber = 12;
    s.night = true;
    return s;
}

struct Answer {
    int code;
    QString out, err;
};

// Calls the command in this process with the program name put first, as in a real argument list,
// and catches both streams in strings.
Answer Run(const QStringList& arguments)
{
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = app::HistoryCommand(QStringList{QStringLiteral("ombrava")} + arguments, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

}  // namespace

class TestHistoryCommand : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no log is carried over
    // from one to the next.
    void init()
    {
        world_.emplace();
        scratch_.emplace();
        // Noon on Saturday 28 March: the second session is today's, and the first, a day earlier,
        // falls in the same week and month. Hence 20 min today, 30 min for the rest and a streak
        // of two days.
        world_->services->clock = [] { return EncodeDate(2026, 3, 28) + EncodeTime(12, 0, 0, 0); };
    }
    void cleanup()
    {
        scratch_.reset();
        world_.reset();
    }

    void summaryCsvAndJson()
    {
        if (const QString reason = NoPracticeModuleReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        // Oldest first. The exports must keep this order, while the text lists the newest first.
        const std::vector<practice::Session> sessions{At(27, 6, 10), At(28, 6, 20)};
        {
            practice::PracticeLog log;
            QCOMPARE(log.Import(sessions), 2);
        }
        const Answer text = Run({QStringLiteral("--history")});
        QCOMPARE(text.code, 0);
        QCOMPARE(text.out,
                 QStringLiteral("Praxe: dnes 20 min, tento týden 30 min, tento měsíc 30 min, celkem 30 min v 2 "
                                "cvičeních; řada 2 dny, nejdelší 2 dny\n"
                                "2026-03-28T06:15:00+01:00  20 min 5 s  4x7x8  delka  Apas  Saturn 12. noční\n"
                                "2026-03-27T06:15:00+01:00  10 min 5 s  4x7x8  delka  Apas  Saturn 12. noční\n"));
        const Answer csv = Run({QStringLiteral("--history"), QStringLiteral("--csv")});
        QCOMPARE(csv.code, 0);
        QCOMPARE(csv.out.toStdString(), practice::SessionsCsv(sessions));
        // The options are swapped here, so their order must not matter.
        const Answer json = Run({QStringLiteral("--json"), QStringLiteral("--history")});
        QCOMPARE(json.out.toStdString(), practice::SessionsJson(sessions));
        QCOMPARE(json.err, QString());
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // An empty text means that the wording is not fixed; the test then checks only the prefix
        // and that there is a single line.
        QTest::addColumn<QString>("err");
        // clang-format off
        QTest::newRow("unknown") << QStringList{QStringLiteral("--history"), QStringLiteral("--xml")}
                                 << QStringLiteral("ombrava: neznámý přepínač „--xml“\n");
        QTest::newRow("both")    << QStringList{QStringLiteral("--history"), QStringLiteral("--csv"), QStringLiteral("--json")}
                                 << QStringLiteral("ombrava: --history chce --csv, nebo --json, ne obojí\n");
        QTest::newRow("twice")   << QStringList{QStringLiteral("--history"), QStringLiteral("--csv"), QStringLiteral("--csv")}
                                 << QString();
        QTest::newRow("value")   << QStringList{QStringLiteral("--history"), QStringLiteral("--csv=ano")}
                                 << QString();
        // clang-format on
    }
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, err);
        const Answer a = Run(arguments);
        QCOMPARE(a.code, 2);
        if (err.isEmpty())  // the reader's own words
            QVERIFY2(a.err.startsWith(QStringLiteral("ombrava: ")) && a.err.count(QLatin1Char('\n')) == 1,
                     qPrintable(a.err));
        else
            QCOMPARE(a.err, err);
        QCOMPARE(a.out, QString());
    }

    void neverMadeLogIsEmptyAndStaysUnmade()
    {
        const Answer csv = Run({QStringLiteral("--history"), QStringLiteral("--csv")});
        QCOMPARE(csv.code, 0);
        QCOMPARE(csv.out.toStdString(), practice::SessionsCsv({}));
        // Reading must not create the file as a side effect.
        QVERIFY(!QFileInfo::exists(scratch_->practiceFile()));
    }

private:
    std::optional<TestWorld> world_;
    // Made after the world and reset before it.
    std::optional<ScratchDir> scratch_;
};

QTEST_GUILESS_MAIN(TestHistoryCommand)
#include "test_history_command.moc"
