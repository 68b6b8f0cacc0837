// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// `ombrava --now`: its lines, its JSON object and its exit codes, at a fixed
// clock on the sample almanac (Praha) in the zone Europe/Prague.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextStream>

#include <optional>

#include "TestSupport.h"
#include "TestWorld.h"
#include "app/NowCommand.h"
#include "zones/TimeZones.h"

namespace {

// Runs the `--now` command inside the test process: RunWith hands it an argument list and two
// streams and brings back the exit code, the output and the error text for comparison. Around each
// test row init builds a new world, a scratch copy of the data files, the zone and the clock, so a
// test may delete or rewrite the almanac without touching the next row. AsksForNow, which tells
// whether a command line is meant for this command, is tested apart on a plain argv.
struct Run {
    // Starts at a value that no row expects; the codes compared below are 0, 1 and 2.
    int code = -1;
    QString out;
    QString err;
};

Run RunWith(const QStringList& options)
{
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = app::NowCommand(QStringList{QStringLiteral("ombrava")} + options, out, err);
    return run;
}

}  // namespace

class TestNowCommand : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        world_.emplace();
        scratch_.emplace();
        scratch_->copyData();
        zone_.emplace("Europe/Prague");
        // Saturday 28.3.2026 14:37, the day before the clocks go forward.
        clock_.emplace(EncodeDate(2026, 3, 28) + EncodeTime(14, 37, 0, 0));
    }
    void cleanup()
    {
        // Undone in the reverse of init's order. The world and the zone stay until the next init,
        // where emplace destroys the old value before it builds the new one.
        clock_.reset();
        scratch_.reset();
    }

    // Sunrise 5:47, sunset 18:28: the cycles start at 5:47, 7:47, ... 13:47;
    // the day hours last 63 minutes from Saturn's.
    void linesAnItem()
    {
        const Run run = RunWith({"--now", "--next", "3"});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.err, QString());
        // A tattva lasts 24 minutes, so the third of the cycle from 13:47 starts at 14:35. Hour 9
        // starts 8 × 63 = 504 minutes after 5:47, at 14:11. Changes of both kinds are merged by
        // time, and `--next 3` counts them together. The empty last element comes from the line
        // end after the last line.
        QCOMPARE(run.out.split(QLatin1Char('\n')),
                 (QStringList{"Den tabulky: 28.3.2026", "Vládce dne: Sobota, planeta: Saturn, tatva:_Akáša",
                              "Tatva: Tejas 14:35–14:59, zbývá 22 min",
                              "Planetární hodina: Jupiter, denní hodina 9, 14:11–15:14, zbývá 37 min", "Letní čas: ne",
                              "Místo: Praha · almanach 2024", "Změna: 14:59 Prithivi",
                              "Změna: 15:14 Mars (denní hodina 10)", "Změna: 15:23 Apas", ""}));
    }

    // After midnight in summer time, on the Saturday's table, and with the
    // first changes of Sunday's table.
    void jsonObject()
    {
        // 6:30 on the clock is 5:30 standard time, a quarter of an hour before Sunday's sunrise,
        // so the answer is dated 28.3. `--at` takes precedence over the fixed clock, and
        // `--next=2` covers the form with an equals sign.
        const Run run = RunWith({"--now", "--json", "--at", "2026-03-29 06:30", "--next=2"});
        QCOMPARE(run.code, 0);
        // Text that is not valid JSON parses to a null document and so to an empty object, which
        // fails at the comparisons below.
        const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(object.value("date").toString(), QStringLiteral("2026-03-28"));
        QCOMPARE(object.value("summer_time").toBool(), true);
        QCOMPARE(object.value("ruler_planet").toString(), QStringLiteral("Saturn"));
        QCOMPARE(object.value("ruler_tattva").toString(), QStringLiteral("Akaša"));
        QCOMPARE(object.value("place").toString(), QStringLiteral("Praha"));
        QCOMPARE(object.value("almanac_year").toInt(), 2024);
        // A field that is absent or not a string also reads as an empty string, so this checks
        // presence and type; the failure message names the field.
        for (const char* field :
             {"tattva", "tattva_start", "tattva_end", "planet", "hour_kind", "hour_start", "hour_end"})
            QVERIFY2(!object.value(field).toString().isEmpty(), field);
        QCOMPARE(object.value("hour_kind").toString(), QStringLiteral("night"));
        QCOMPARE(object.value("hour_number").toInt(), 12);
        const QJsonArray next = object.value("next").toArray();
        QCOMPARE(next.size(), 2);
        // Sunday's table begins at its sunrise 5:45 standard time, 6:45 on the clock.
        QCOMPARE(next.at(0).toObject().value("time").toString(), QStringLiteral("6:45"));
        QCOMPARE(next.at(0).toObject().value("planet").toString(), QStringLiteral("Slunce"));
        // Night hour 12 is the last of the table, so it ends at the very moment of Sunday's first
        // change.
        QCOMPARE(object.value("hour_end").toString(), QStringLiteral("6:45"));
    }

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("almanac");
        QTest::addColumn<int>("code");
        // Only the start of the error text, since a path or an explanation may follow. Code 1 goes
        // with an almanac that gives no answer, code 2 with a command line that is refused.
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("answered")     << QStringList{"--now"} << true << 0 << "";
        QTest::newRow("no almanac")   << QStringList{"--now"} << false << 1 << "ombrava: Almanach nelze přečíst: ";
        QTest::newRow("no such date") << QStringList{"--now", "--at", "2026-02-30 10:00"} << true << 2 << "ombrava: --at čeká";
        QTest::newRow("bad time")     << QStringList{"--now", "--at", "dnes"} << true << 2 << "ombrava: --at čeká";
        QTest::newRow("bad count")    << QStringList{"--now", "--next", "-1"} << true << 2 << "ombrava: --next čeká";
        QTest::newRow("count words")  << QStringList{"--now", "--next", "pět"} << true << 2 << "ombrava: --next čeká";
        QTest::newRow("unknown")      << QStringList{"--now", "--bogus"} << true << 2 << "ombrava: neznámá volba: bogus";
        QTest::newRow("no value")     << QStringList{"--now", "--at"} << true << 2 << "ombrava: chybný argument";
        QTest::newRow("without now")  << QStringList{"--json"} << true << 2 << "ombrava: --at, --json a --next patří k --now";
        QTest::newRow("stray word")   << QStringList{"--now", "teď"} << true << 2 << "ombrava: nečekaný argument: teď";
        // clang-format on
    }
    void exitCodes()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, almanac);
        QFETCH(int, code);
        QFETCH(QString, message);
        if (!almanac)
            QVERIFY(QFile::remove(scratch_->driveC() + QStringLiteral("/dech/s.dat")));
        const Run run = RunWith(options);
        QCOMPARE(run.code, code);
        QCOMPARE(run.err.left(message.size()), message);
        // One line of message, and nothing on the output unless answered.
        QCOMPARE(run.err.count(QLatin1Char('\n')), code == 0 ? 0 : 1);
        QCOMPARE(run.out.isEmpty(), code != 0);
    }

    // A day the almanac lacks: exit 1 with the sentence of the answer.
    void dayMissingFromTheAlmanac()
    {
        QByteArray almanac = ReadBytes(scratch_->driveC() + QStringLiteral("/dech/s.dat"));
        // The line keeps its place but its key no longer matches. The line ends in the pattern
        // limit the change to a whole line `28.3.`.
        almanac.replace("\r\n28.3.\r\n", "\r\n28.3.x\r\n");
        WriteBytes(scratch_->driveC() + QStringLiteral("/dech/s.dat"), almanac);
        const Run run = RunWith({"--now", "--at", "2026-03-28 12:00"});
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err, QStringLiteral("ombrava: Almanach nemá den 28.3.\n"));
    }

    void asksForNowOnlyForItsOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asks");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("now") << QStringList{"--now"} << true;
        // An option of `--now` counts even without it; NowCommand then refuses the line, as the
        // row "without now" shows for `--json`.
        QTest::newRow("next=") << QStringList{"--next=3"} << true;
        // `--nowhere` begins with `--now`, so a comparison by prefix alone would fail here.
        QTest::newRow("other") << QStringList{"--nowhere", "-platform", "offscreen"} << false;
    }
    void asksForNowOnlyForItsOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asks);
        std::vector<QByteArray> bytes{"ombrava"};
        for (const QString& argument : arguments)
            bytes.push_back(argument.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        QCOMPARE(app::AsksForNow(static_cast<int>(argv.size()), argv.data()), asks);
    }

private:
    std::optional<TestWorld> world_;
    std::optional<zones::ScopedSystemZone> zone_;
    std::optional<ScratchDir> scratch_;
    std::optional<ClockOverride> clock_;
};

QTEST_MAIN(TestNowCommand)
#include "test_now_command.moc"
