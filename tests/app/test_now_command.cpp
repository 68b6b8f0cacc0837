// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// `ombrava --now`: its lines, its JSON object and its exit codes, at a fixed
// clock on the sample almanac (Praha) in the zone Europe/Prague.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextStream>

#include <optional>

#include "NowFixture.h"
#include "TestSupport.h"
#include "TestWorld.h"
#include "app/now/NowCommand.h"
#include "platform/FirstRun.h"
#include "platform/Place.h"
#include "zones/TimeZones.h"

namespace {

// Calls the command inside the test process with an argument list and two text streams, then
// compares the returned code and the texts it wrote. RunWith is the usual way in; the test of a
// fresh home calls NowCommand itself because it also passes folders, and the last test checks only
// the decision whether a command line is meant for the command. Run keeps the three results
// together, and its code starts at -1, which no row expects, so an unset code cannot pass. The
// tests share one fixture, rebuilt before each test function and each data row, so an almanac that
// one of them deletes or damages does not reach the next.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Puts the program name in front of the options, as a real argument list has it, so callers give
// the options alone.
Run RunWith(const QStringList& options)
{
    // The streams write into the strings of this object through pointers. It is declared before
    // them because locals are destroyed in reverse order: the streams must go first.
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = app::NowCommand(QStringList{QStringLiteral("ombrava")} + options, out, err);
    return run;
}

}  // namespace

// Qt Test finds the slots by name: x_data fills the rows for x and runs once, before init() of the
// first row. sample_ is therefore empty in the _data slots, and a row cannot contain a path from
// it.
class TestNowCommand : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Saturday 28.3.2026 14:37, the day before the clocks go forward.
        sample_.emplace(EncodeDate(2026, 3, 28) + EncodeTime(14, 37, 0, 0));
    }
    // Qt Test also calls this after a failed check, so a test that stops halfway still gives up
    // its fixture.
    void cleanup() { sample_.reset(); }

    // Sunrise 5:47, sunset 18:28: the cycles start at 5:47, 7:47, ... 13:47;
    // the day hours last 63 minutes from Saturn's.
    void linesAnItem()
    {
        // The 13:47 cycle has parts of 24 minutes: Tejas, the third, starts at 13:47 + 48 = 14:35.
        // The day lasts 761 minutes, a twelfth of it is 63, so hour 9 starts at 5:47 + 8 × 63
        // minutes = 14:11 and ends at 15:14. The three changes come from both sequences, merged by
        // time.
        const Run run = RunWith({"--now", "--next", "3"});
        QCOMPARE(run.code, 0);
        // The note about the almanac's year goes to the error stream although the code is 0, so
        // text there does not by itself mean failure.
        QCOMPARE(run.err, QStringLiteral("ombrava: almanach je na rok 2024, ne na rok 2026; východ a západ slunce se "
                                         "mohou o minutu či dvě lišit\n"));
        // The output ends with a line end, so the split leaves an empty last element, and the
        // expected list has one too.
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
        // 6:30 in summer time is 5:30 standard time, 15 minutes before Sunday's sunrise, so
        // Saturday's table still applies.
        const Run run = RunWith({"--now", "--json", "--at", "2026-03-29 06:30", "--next=2"});
        QCOMPARE(run.code, 0);
        const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(object.value("date").toString(), QStringLiteral("2026-03-28"));
        // This belongs to the moment asked about, not to the table's date: on 28.3. itself summer
        // time had not begun.
        QCOMPARE(object.value("summer_time").toBool(), true);
        QCOMPARE(object.value("ruler_planet").toString(), QStringLiteral("Saturn"));
        // JSON has Akaša here, while the ruler line of the text output for the same day has Akáša.
        // The two spellings must not be compared with each other.
        QCOMPARE(object.value("ruler_tattva").toString(), QStringLiteral("Akaša"));
        QCOMPARE(object.value("place").toString(), QStringLiteral("Praha"));
        QCOMPARE(object.value("almanac_year").toInt(), 2024);
        // A field that is absent also reads as an empty string, so this catches a missing name as
        // well as an empty value.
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
        QCOMPARE(object.value("hour_end").toString(), QStringLiteral("6:45"));
    }

    // Every refusal is one line; an answer from the sample almanac (2024) for
    // another year says so in one line beside it.
    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("almanac");
        // 0 is an answer, 1 an almanac that cannot give one, 2 a command line that is refused.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("line");
        const QString other = QStringLiteral(
            "ombrava: almanach je na rok 2024, ne na rok %1; východ a západ slunce se "
            "mohou o minutu či dvě lišit");
        const QString form = QStringLiteral("ombrava: --at čeká datum a čas ve tvaru \"2026-03-28 14:37\", ne \"%1\"");
        // Both ends belong to the range: the rows below accept 1900 and refuse 1799 and 2101.
        const QString years = QStringLiteral("ombrava: --now odpovídá jen pro roky 1900 až 2100, ne %1");
        // clang-format off
        QTest::newRow("answered")       << QStringList{"--now"} << true << 0 << other.arg(2026);
        QTest::newRow("joined values")  << QStringList{"--now", "--at=2028-03-15 12:00", "--next=2"} << true << 0 << other.arg(2028);
        QTest::newRow("first year")     << QStringList{"--now", "--at", "1900-06-01 12:00"} << true << 0 << other.arg(1900);
        // DRIVE_C stands for the scratch folder, whose path is not known until the row runs;
        // exitCodes() puts it in.
        QTest::newRow("no almanac")     << QStringList{"--now"} << false << 1 << "ombrava: Almanach nelze přečíst: DRIVE_C/dech/s.dat";
        // The right shape is not enough: a day that its month lacks gets the same sentence as a
        // word.
        QTest::newRow("no such date")   << QStringList{"--now", "--at", "2026-02-30 10:00"} << true << 2 << form.arg("2026-02-30 10:00");
        QTest::newRow("bad time")       << QStringList{"--now", "--at", "dnes"} << true << 2 << form.arg("dnes");
        QTest::newRow("year 1799")      << QStringList{"--now", "--at", "1799-06-01 12:00"} << true << 2 << years.arg(1799);
        // The hour may have one digit: 0:00 passes as a time, and the refusal is about the year.
        QTest::newRow("year 2101")      << QStringList{"--now", "--at=2101-01-01 0:00"} << true << 2 << years.arg(2101);
        QTest::newRow("year 9999")      << QStringList{"--now", "--at", "9999-12-31 23:59"} << true << 2 << years.arg(9999);
        // That night the clock goes from 2:00 straight to 3:00, so 2:30 never shows. The 2027 row
        // takes 2:00, the first minute left out; its message has 2:00 for the typed 02:00, so the
        // time is written anew and not quoted.
        QTest::newRow("skipped 2026")   << QStringList{"--now", "--at", "2026-03-29 2:30"} << true << 2
                                        << "ombrava: 29.3.2026 2:30 na hodinách místa není: tu noc se ručičky posunou vpřed";
        QTest::newRow("skipped 2027")   << QStringList{"--now", "--at", "2027-03-28 02:00"} << true << 2
                                        << "ombrava: 28.3.2027 2:00 na hodinách místa není: tu noc se ručičky posunou vpřed";
        // Here -1 is taken as the value of --next and refused as a count. In the row "option as
        // value", --json after --at is not taken as a value, and --at counts as having none.
        QTest::newRow("bad count")      << QStringList{"--now", "--next", "-1"} << true << 2 << "ombrava: --next čeká počet od 0 do 100, ne \"-1\"";
        QTest::newRow("count words")    << QStringList{"--now", "--next", "pět"} << true << 2 << "ombrava: --next čeká počet od 0 do 100, ne \"pět\"";
        QTest::newRow("unknown")        << QStringList{"--now", "--bogus"} << true << 2 << "ombrava: neznámý přepínač „--bogus“";
        QTest::newRow("unknown last")   << QStringList{"--now", "--next", "3", "--bogus"} << true << 2 << "ombrava: neznámý přepínač „--bogus“";
        // The message names the option without its "=3".
        QTest::newRow("unknown joined") << QStringList{"--now", "--bogus=3"} << true << 2 << "ombrava: neznámý přepínač „--bogus“";
        QTest::newRow("single dash")    << QStringList{"--now", "-n"} << true << 2 << "ombrava: neznámý přepínač „-n“";
        QTest::newRow("no value")       << QStringList{"--now", "--at"} << true << 2 << "ombrava: --at chce hodnotu";
        QTest::newRow("empty value")    << QStringList{"--now", "--at="} << true << 2 << "ombrava: --at chce hodnotu";
        QTest::newRow("option as value")<< QStringList{"--now", "--at", "--json"} << true << 2 << "ombrava: --at chce hodnotu";
        // The separate and the joined spelling count as the same option.
        QTest::newRow("given twice")    << QStringList{"--now", "--next", "2", "--next=3"} << true << 2 << "ombrava: přepínač --next je zadán dvakrát";
        QTest::newRow("now twice")      << QStringList{"--now", "--json", "--now"} << true << 2 << "ombrava: přepínač --now je zadán dvakrát";
        QTest::newRow("flag with value")<< QStringList{"--now", "--json=ano"} << true << 2 << "ombrava: přepínač --json nebere hodnotu";
        QTest::newRow("without now")    << QStringList{"--json"} << true << 2 << "ombrava: --at, --json a --next patří k --now";
        QTest::newRow("stray word")     << QStringList{"--now", "teď"} << true << 2 << "ombrava: nečekaný argument „teď“";
        // The line end inside the value is shown as a question mark, which keeps the refusal on
        // one line.
        QTest::newRow("line end")       << QStringList{"--now", "--at", "a\nb"} << true << 2 << form.arg("a?b");
        // clang-format on
    }
    void exitCodes()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, almanac);
        QFETCH(int, code);
        QFETCH(QString, line);
        // remove() returns false for a file that is not there, so this also proves that the
        // fixture had put an almanac in place.
        if (!almanac)
            QVERIFY(QFile::remove(sample_->scratch.driveC() + QStringLiteral("/dech/s.dat")));
        const Run run = RunWith(options);
        QCOMPARE(run.code, code);
        // The whole text is compared, with its single line end, so a second message would fail the
        // row.
        QCOMPARE(run.err,
                 QString(line).replace(QStringLiteral("DRIVE_C"), sample_->scratch.driveC()) + QLatin1Char('\n'));
        // Nothing on the output unless answered.
        QCOMPARE(run.out.isEmpty(), code != 0);
    }

    // The hour that the clock repeats when it goes back: the first of the two
    // is taken, in summer time, and the answer says so; the hour after it
    // comes once.
    void repeatedHourTakesTheFirst_data()
    {
        // On 25.10.2026 the clock goes from 3:00 back to 2:00, so 2:00 to 2:59 comes twice. The
        // rows take both ends of that hour and the minute on either side; the 2027 row has the
        // change on another date.
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("summer");
        QTest::newRow("2:00 twice") << "2026-10-25 2:00"
                                    << "Letní čas: ano (první z opakované hodiny)";
        QTest::newRow("2:59 twice") << "2026-10-25 2:59"
                                    << "Letní čas: ano (první z opakované hodiny)";
        QTest::newRow("1:59 once") << "2026-10-25 1:59"
                                   << "Letní čas: ano";
        QTest::newRow("3:00 once") << "2026-10-25 3:00"
                                   << "Letní čas: ne";
        QTest::newRow("2027") << "2027-10-31 2:30"
                              << "Letní čas: ano (první z opakované hodiny)";
    }
    void repeatedHourTakesTheFirst()
    {
        QFETCH(QString, at);
        QFETCH(QString, summer);
        const Run run = RunWith({"--now", "--at", at});
        QCOMPARE(run.code, 0);
        // contains() compares whole lines, so the 1:59 row fails if the remark about the repeated
        // hour is added to it.
        QVERIFY2(run.out.split(QLatin1Char('\n')).contains(summer), qPrintable(run.out));
        const Run json = RunWith({"--now", "--json", "--at", at});
        // JSON is checked only for true or false; both wordings that begin with "ano" count as
        // true.
        QCOMPARE(QJsonDocument::fromJson(json.out.toUtf8()).object().value("summer_time").toBool(),
                 summer.startsWith(QStringLiteral("Letní čas: ano")));
    }

    // An almanac made for the asked year answers without a note.
    void almanacOfTheAskedYearSaysNothing()
    {
        // The test writes no almanac of its own: remembering the place with the year 2026, the
        // year of the fixed clock, is enough to end the note.
        platform::RememberPlace(
            {QStringLiteral("Praha"), 50.0755, 14.4378, QStringLiteral("Europe/Prague"), 2026, true});
        const Run run = RunWith({"--now"});
        QCOMPARE(run.code, 0);
        QCOMPARE(run.err, QString());
    }

    // Before the window ever started: the first run's copying puts the sample
    // almanac in place, the answer comes from it, and a line says so.
    void freshHomeUsesTheSample()
    {
        QVERIFY(QFile::remove(sample_->scratch.driveC() + QStringLiteral("/dech/s.dat")));
        platform::StartFolders folders;
        folders.sampleData = OMBRAVA_DATA_DIR;
        folders.work = sample_->scratch.file(QStringLiteral("Ombrava")).toStdString();
        folders.almanac = (sample_->scratch.driveC() + QStringLiteral("/dech/s.dat")).toStdString();
        // RunWith has no parameter for the folders, so the call is made here. The inner block ends
        // the streams before their strings are read.
        Run run;
        {
            QTextStream out(&run.out);
            QTextStream err(&run.err);
            run.code = app::NowCommand({"ombrava", "--now"}, out, err, &folders);
        }
        QCOMPARE(run.code, 0);
        // Only the first line is compared, which leaves room for further notes after it.
        QCOMPARE(run.err.split(QLatin1Char('\n')).front(),
                 QStringLiteral("ombrava: almanach místa ještě není zvolen; použit vzorový almanach (Praha, rok 2024) "
                                "ze složky %1, zkopírovaný do %2")
                     .arg(QStringLiteral(OMBRAVA_DATA_DIR), QString::fromStdString(folders.almanac)));
        QCOMPARE(ReadBytes(QString::fromStdString(folders.almanac)),
                 ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat")));
        QVERIFY(run.out.startsWith(QStringLiteral("Den tabulky: 28.3.2026\n")));
        // The command moves the whole process into the work folder.
        QCOMPARE(QDir::currentPath(), QString::fromStdString(folders.work));
    }

    // Almanac keys made of digits that are no date: an answer or one line
    // with exit 1, never an abort.
    void damagedKeysEndWithALine_data()
    {
        QTest::addColumn<QByteArray>("key");
        for (const char* key : {"31.2.", "99.99.", "6.13.", "0.1."})
            QTest::newRow(key) << QByteArray(key);
    }
    void damagedKeysEndWithALine()
    {
        QFETCH(QByteArray, key);
        const QString path = sample_->scratch.driveC() + QStringLiteral("/dech/s.dat");
        // The damaged record is in turn the day asked about, the day before it and the almanac's
        // first. Each round starts from the unchanged sample, so one key is damaged at a time.
        for (const QByteArray& day : {QByteArray("28.3."), QByteArray("27.3."), QByteArray("1.1.")}) {
            QByteArray almanac = ReadBytes(QStringLiteral(OMBRAVA_DATA_DIR "/s.dat"));
            // The line ends on both sides make the match a whole line; a bare "1.1." would also be
            // found inside "11.1.".
            almanac.replace("\r\n" + day + "\r\n", "\r\n" + key + "\r\n");
            // The first record has no line end before it, so the search above misses it. Its key
            // and line end are the first 6 bytes: four characters, CR and LF.
            if (day == "1.1.")
                almanac.replace(0, 6, key + "\r\n");
            WriteBytes(path, almanac);
            const Run run = RunWith({"--now", "--at", "2026-03-28 14:37"});
            QVERIFY2(run.code == 0 || run.code == 1, qPrintable(run.err));
            // One line is right for either code: the note about the year 2024 with 0, the reason
            // with 1.
            QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
            if (day == "28.3.")
                QCOMPARE(run.err, QStringLiteral("ombrava: Almanach nemá den 28.3.\n"));
        }
    }

    // A day the almanac lacks: exit 1 with the sentence of the answer.
    void dayMissingFromTheAlmanac()
    {
        QByteArray almanac = ReadBytes(sample_->scratch.driveC() + QStringLiteral("/dech/s.dat"));
        // A key has to match as a whole: "28.3.x" does not count as 28.3.
        almanac.replace("\r\n28.3.\r\n", "\r\n28.3.x\r\n");
        WriteBytes(sample_->scratch.driveC() + QStringLiteral("/dech/s.dat"), almanac);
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
        QTest::newRow("next=") << QStringList{"--next=3"} << true;
        // --nowhere begins with --now but is another option, so comparing beginnings would be
        // wrong.
        QTest::newRow("other") << QStringList{"--nowhere", "-platform", "offscreen"} << false;
    }
    void asksForNowOnlyForItsOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asks);
        std::vector<QByteArray> bytes{"ombrava"};
        for (const QString& argument : arguments)
            bytes.push_back(argument.toUtf8());
        // These pointers lead into the buffers of bytes, which must stay alive and unchanged until
        // the call. The loop takes references because pointers into copies would dangle. No null
        // pointer closes the array, as one does in main, so the count is its only bound.
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        QCOMPARE(app::AsksForNow(static_cast<int>(argv.size()), argv.data()), asks);
    }

private:
    // Optional, so that the fixture can be built and destroyed around each test instead of living
    // as long as the test object.
    std::optional<SampleInPrague> sample_;
};

QTEST_MAIN(TestNowCommand)
#include "test_now_command.moc"
