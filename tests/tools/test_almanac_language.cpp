// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ombrava-almanac speaks Czech under a Czech locale and English otherwise.

#include <QtTest>

#include <cerrno>
#include <cstring>

#include "AlmanacToolRun.h"
#include "SystemParts.h"
#include "TestSupport.h"
#include "almanac/Wording.h"

using namespace almanac_test;

namespace {

// What a check row puts in the scratch folder under its file name.
enum class Setup { Nothing, Write, Fifo, LoopLink, Unreadable };

// The environment of a run in `locale` (LC_ALL wins over LANG).
QList<QPair<QString, QString>> LocaleEnv(const QString& locale)
{
    // A null QString takes the variable out of the run's environment. LANGUAGE has to go because
    // GNU gettext lets it override the locale's own language, so a developer's setting could
    // change the result.
    return {{QStringLiteral("LC_MESSAGES"), QString()},
            {QStringLiteral("LANGUAGE"), QString()},
            {QStringLiteral("LC_ALL"), locale}};
}

// The message with the system's error text in its last parentheses left
// out: a machine with the Czech C library messages gives that text in Czech.
QString WithoutSystemText(const QString& message)
{
    // The last parenthesis is the one sought, since a file name or the message may hold others
    // before it. "nelze číst x: nelze jej otevřít (text)\n" becomes "nelze číst x: nelze jej
    // otevřít ", without the closing parenthesis and line end; a message with no parenthesis comes
    // back whole.
    const qsizetype open = message.lastIndexOf(QLatin1Char('('));
    return open < 0 ? message : message.left(open);
}

// A QVERIFY that fails in here returns from this helper and not from the test, so the caller has
// to ask QTest::currentTestFailed() before it goes on.
void Prepare(const ScratchDir& scratch, const QString& name, Setup setup, const QByteArray& bytes)
{
    // Names such as "." and /proc/self/mem come with Nothing: they exist already, or are meant to
    // be missing.
    if (setup == Setup::Nothing)
        return;
    const QString path = scratch.file(name);
    switch (setup) {
    case Setup::Nothing: break;
    case Setup::Write: WriteBytes(path, bytes); break;
    case Setup::Fifo: QVERIFY(test_support::MakeFifo(path)); break;
    // The link's target is its own bare name, which is resolved next to the link and so leads back
    // to it; following it fails with ELOOP.
    case Setup::LoopLink: QVERIFY(QFile::link(name, path)); break;
    case Setup::Unreadable:
        WriteBytes(path, bytes);
        // An empty permission set is mode 000 on POSIX systems, which keeps out the file's owner
        // too, though not root.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        break;
    }
}

// Why this system cannot hold what a case reads; empty where it can.
QString NotOnThisSystem(const QString& name, Setup setup)
{
    // The two kinds a system may lack are asked about on all platforms; what follows the
    // WindowsPaths() check concerns Windows alone.
    if (setup == Setup::Fifo && !test_support::HasFifos())
        return test_support::NoFifosReason();
    if (setup == Setup::LoopLink && !test_support::HasSymbolicLinks())
        return test_support::NoSymbolicLinksReason();
    if (!test_support::WindowsPaths())
        return {};
    if (setup == Setup::Unreadable)
        return QStringLiteral(
            "Windows' permissions are no POSIX modes: QFile::setPermissions makes a file read-only "
            "at most");
    if (name.startsWith(QStringLiteral("/proc/")))
        return QStringLiteral("Windows has no /proc, whose files open and then fail to be read");
    return {};
}

}  // namespace

// Compares the tool's messages word for word in both languages. messages() covers errors and notes
// from different options, one locale per row, and checkWording() runs --check twice on the same
// input, once per language. Both start the tool through RunTool with a controlled set of locale
// variables, so the tester's own settings do not choose the language. fillIn() needs no process:
// it calls FillIn directly for the place holder rules that file names and quoted values in those
// messages depend on.
class TestAlmanacLanguage : public QObject {
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void checkWording_data();
    void checkWording();
    void fillIn_data();
    void fillIn();
};

void TestAlmanacLanguage::messages_data()
{
    QTest::addColumn<QStringList>("args");
    // A plain name is passed as LC_ALL; one that starts with "LANG=" is passed as LANG instead.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("exitCode");
    // The whole of stderr, except in rows with exit code 2, where it is the part before the usage
    // text.
    QTest::addColumn<QString>("err");

    // Far enough north that the Sun stays below the horizon on 1.1., the first day, so the run
    // fails there. The output name is given so that messages() can check that no s.dat appeared.
    const QStringList polar = PlaceArgs(78.2, 15.6, 1, 2026) + QStringList{"--output", "s.dat"};
    QTest::newRow("polar, Czech") << polar << "cs_CZ.UTF-8" << 1
                                  << QStringLiteral(
                                         "ombrava-almanac: pro toto místo nelze almanach vytvořit: dne 1.1. Slunce "
                                         "nevychází (polární noc).\nAlmanach potřebuje východ i západ Slunce v každém "
                                         "dni; nic nebylo zapsáno.\n");
    QTest::newRow("polar, English") << polar << "C.UTF-8" << 1
                                    << QStringLiteral(
                                           "ombrava-almanac: cannot make an almanac for this place: on 1.1. there is "
                                           "no sunrise (polar night: the Sun stays below the horizon).\nThe almanac "
                                           "needs one sunrise and one sunset on every day; nothing was written.\n");
    // "." is the current folder, a name that exists wherever the test runs and that the message
    // repeats as given.
    QTest::newRow("folder, Czech") << QStringList{"--check", "."} << "cs_CZ.UTF-8" << 1
                                   << QStringLiteral(
                                          "ombrava-almanac: nelze číst .: je to složka, ne soubor almanachu\n");
    // The same text as in the row before, reached through LANG with LC_ALL and LC_MESSAGES unset,
    // as on many desktops.
    QTest::newRow("folder, Czech by LANG")
        << QStringList{"--check", "."} << "LANG=cs_CZ.UTF-8" << 1
        << QStringLiteral("ombrava-almanac: nelze číst .: je to složka, ne soubor almanachu\n");
    QTest::newRow("folder, English") << QStringList{"--check", "."} << "en_GB.UTF-8" << 1
                                     << QStringLiteral(
                                            "ombrava-almanac: cannot read .: it is a folder, not an almanac file\n");
    // A file that may not be replaced is refused before anything is computed.
    const QStringList onFolder{"--zone", "Europe/Prague", "--year", "2026", "--output", "."};
    QTest::newRow("output on a folder, Czech")
        << onFolder << "cs_CZ.UTF-8" << 1
        << QStringLiteral("ombrava-almanac: . je složka; i s --force lze nahradit jen obyčejný soubor\n");
    QTest::newRow("output on a folder, English")
        << onFolder << "C.UTF-8" << 1
        << QStringLiteral("ombrava-almanac: . is a folder; only a regular file is replaced, even with --force\n");
    // One degree past the end of the range. Rows with exit code 2 are mistakes in the arguments,
    // those with 1 are requests that could not be met.
    QTest::newRow("usage, Czech") << QStringList{"--lat", "91", "--year", "2026"} << "cs_CZ.UTF-8" << 2
                                  << QStringLiteral("ombrava-almanac: --lat musí ležet mezi -90 a 90, ne 91\n");
    QTest::newRow("unknown zone, Czech")
        << QStringList{"--zone", "Mars/Olympus", "--year", "2026"} << "cs_CZ.UTF-8" << 2
        << QStringLiteral(
               "ombrava-almanac: neznámé časové pásmo „Mars/Olympus“; --list-zones TEXT vypíše pásma, "
               "jejichž název nebo města odpovídají TEXTU\n");
    // A success whose text is still expected on stderr. Clocks in Prague change on the last
    // Sundays of March and October, in 2026 the 29.3. and 25.10.; the message names the Saturday
    // before each, 28.3. and 24.10., since the change comes in the night after it.
    QTest::newRow("summer days, Czech")
        << QStringList{"--summer-days", "--zone", "Europe/Prague", "--year", "2026"} << "cs_CZ.UTF-8" << 0
        << QStringLiteral(
               "Europe/Prague 2026: čas se posouvá vpřed v noci po dni sobota 28.3. a zpět v noci po "
               "dni sobota 24.10.;\nzadejte 28.3. do „Letní čas od:“ a 24.10. do „Do:“\n");
    QTest::newRow("no city, Czech") << QStringList{"--find", "xyzzy"} << "cs_CZ.UTF-8" << 1
                                    << QStringLiteral("ombrava-almanac: „xyzzy“ neodpovídá žádné město\n");
}

void TestAlmanacLanguage::messages()
{
    QFETCH(QStringList, args);
    QFETCH(QString, locale);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    ScratchDir scratch;
    // LC_ALL wins over LANG; "LANG=..." rows leave LC_ALL and LC_MESSAGES unset.
    QList<QPair<QString, QString>> env{{QStringLiteral("LC_ALL"), QString()},
                                       {QStringLiteral("LC_MESSAGES"), QString()},
                                       {QStringLiteral("LANGUAGE"), QString()}};
    // mid(5) cuts off the five characters of "LANG=", so "LANG=cs_CZ.UTF-8" sets LANG to
    // cs_CZ.UTF-8. In the other branch LC_ALL is in the list twice, first null and then with the
    // locale, so the later entry has to win.
    if (locale.startsWith(QLatin1String("LANG=")))
        env.append({QStringLiteral("LANG"), locale.mid(5)});
    else
        env.append({QStringLiteral("LC_ALL"), locale});
    const Run r = RunTool(args, env);
    QCOMPARE(r.exitCode, exitCode);
    // A usage error is followed by the usage, in the same language.
    const QString usage = exitCode == 2 ? r.err.mid(err.size()) : QString();
    // Compares just the expected length first, which holds for both kinds of row; what may follow
    // it depends on the exit code.
    QCOMPARE(r.err.left(err.size()), err);
    // The rows with exit code 2 are Czech, so the Czech heading is fixed here; an English usage
    // row would need its own. In other rows nothing may follow the message, hence the comparison
    // of the whole text.
    if (exitCode == 2)
        QVERIFY2(usage.startsWith(QStringLiteral("Použití: ")), qPrintable(usage));
    else
        QCOMPARE(r.err, err);
    // Matters for the polar rows, which ask for s.dat: a failed computation must not leave an
    // empty or partial file.
    QVERIFY(!QFile::exists(scratch.file(QStringLiteral("s.dat"))));

    // The help follows the language too.
    const Run help = RunTool({QStringLiteral("--help")}, env);
    QCOMPARE(help.exitCode, 0);
    // Compares two truth values, so it checks both directions: Czech help under cs_CZ, however
    // that was set, and no Czech help under the other locales.
    QCOMPARE(help.out.startsWith(QStringLiteral("Použití: ")), locale.contains(QLatin1String("cs_CZ")));
}

// Every problem --check names, and every reason it cannot read a file, in
// both languages; the file is left as it was.
void TestAlmanacLanguage::checkWording_data()
{
    QTest::addColumn<QString>("name");
    // Setup travels as an int, because a type of this file would first have to be made known to
    // Qt's meta-type system before QFETCH could read it.
    QTest::addColumn<int>("setup");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("czech");
    // True where the message ends in the system's own error text, which the Czech run then leaves
    // out of the comparison.
    QTest::addColumn<bool>("systemText");

    const QString file = QStringLiteral("a.dat");
    // Adds a row for a readable file with a fault at a given line, counted from 1. The wording is
    // filled in by the last arg() call, so place holders within it are not replaced: the "goes on"
    // row needs its "%1 %2" to survive.
    const auto problem = [&file](const char* title, const QByteArray& bytes, int line, const QString& english,
                                 const QString& czech) {
        QTest::newRow(title) << file << int(Setup::Write) << bytes << 1
                             << QStringLiteral("ombrava-almanac: %1: line %2: %3\n").arg(file).arg(line).arg(english)
                             << QStringLiteral("ombrava-almanac: %1: řádek %2: %3\n").arg(file).arg(line).arg(czech)
                             << false;
    };
    // Adds a row for something --check cannot read. Both values go into one arg(name, ...) call,
    // which replaces them in a single pass; with two chained calls the "%2" in the name "%2.dat"
    // would be taken for the second place holder.
    const auto unreadable = [](const char* title, const QString& name, Setup setup, const QByteArray& bytes,
                               const QString& english, const QString& czech, bool systemText = false) {
        QTest::newRow(title) << name << int(setup) << bytes << 1
                             << QStringLiteral("ombrava-almanac: cannot read %1: it %2\n").arg(name, english)
                             << QStringLiteral("ombrava-almanac: nelze číst %1: %2\n").arg(name, czech) << systemText;
    };
    // The expected error text comes from the C library, not from a literal, because its wording
    // differs between systems.
    const auto system = [](int code) { return QString::fromLocal8Bit(std::strerror(code)); };

    // Three lines a day: for day n, counted from 0, index 3n is the day key, 3n + 1 the sunrise
    // and 3n + 2 the sunset. Messages count lines from 1, so index i is reported as line i + 1.
    // The rows below use this to spoil one chosen line.
    const QList<QByteArray> lines = SampleLines();
    // The one row that must succeed. Its summary goes to stdout and, unlike the error messages,
    // has no program name in front.
    QTest::newRow("good") << file << int(Setup::Write) << Joined(lines) << 0
                          << QStringLiteral(
                                 "a.dat: 366 days 1.1. to 31.12.; sunrise from 3.52 (12.6.) to 8.01 "
                                 "(1.1.), sunset from 16.00 (7.12.) to 20.16 (21.6.)\n")
                          << QStringLiteral(
                                 "a.dat: 366 dní od 1.1. do 31.12.; východ Slunce od 3.52 (12.6.) do 8.01 "
                                 "(1.1.), západ Slunce od 16.00 (7.12.) do 20.16 (21.6.)\n")
                          << false;
    problem("byte-order mark", "\xEF\xBB\xBF" + Joined(lines), 1,
            QStringLiteral("the file starts with a UTF-8 byte-order mark (the bytes EF BB BF, which some editors put "
                           "first when they save as UTF-8); the almanac is Windows-1250 text without it, and with it "
                           "the program does not find the day 1.1."),
            QStringLiteral("soubor začíná značkou pořadí bajtů UTF-8 (BOM, bajty EF BB BF, které některé editory "
                           "vkládají na začátek při ukládání v UTF-8); almanach je text ve Windows-1250 bez této "
                           "značky a program s ní nenajde den 1.1."));
    // A file with LF throughout gets a message about the whole file; the next row, with a single
    // LF among CR LF ends, gets one about the line.
    problem("LF line ends", Joined(lines, "\n"), 1,
            QStringLiteral("the file has LF line ends (as editors outside Windows save it); the almanac needs CR LF "
                           "line ends, and with LF alone the program finds no day"),
            QStringLiteral("soubor má konce řádků LF (jak je ukládají editory mimo Windows); almanach potřebuje konce "
                           "řádků CR LF a se samotným LF program nenajde žádný den"));
    QByteArray mixed = Joined(lines);
    mixed.remove(mixed.indexOf("\r\n", mixed.indexOf("2.1.")), 1);
    problem("one LF alone", mixed, 4, QStringLiteral("the line ends in LF alone; the almanac needs CR LF line ends"),
            QStringLiteral("řádek končí samotným LF; almanach potřebuje konce řádků CR LF"));
    problem("CR line ends", Joined(lines, "\r"), 1,
            QStringLiteral("the line ends in CR alone; the almanac needs CR LF line ends"),
            QStringLiteral("řádek končí samotným CR; almanach potřebuje konce řádků CR LF"));
    problem("truncated", Joined(lines.mid(0, 3 * 365)), 1096,
            QStringLiteral("the file ends after 365 days, before the record 31.12. (an almanac holds 366 days, 1.1. "
                           "to 31.12.)"),
            QStringLiteral("soubor končí před záznamem dne 31.12., úplných dní v něm je 365 (almanach obsahuje 366 "
                           "dní, od 1.1. do 31.12.)"));
    // The number of the day is right, but keys are compared as text without leading zeros.
    QList<QByteArray> zeroKey = lines;
    zeroKey[0] = "01.01.";
    problem("no day key", Joined(zeroKey), 1,
            QStringLiteral("\"01.01.\" is no day key (day and month without leading zeros, each followed by a full "
                           "stop); expected 1.1."),
            QStringLiteral("„01.01.“ není klíč dne (den a měsíc bez úvodních nul, za každým tečka); zde má stát 1.1."));
    QList<QByteArray> dropped = lines;
    dropped.remove(3 * 64, 3);  // 5.3.
    problem("wrong day", Joined(dropped), 193,
            QStringLiteral("the day 6.3. stands where 5.3. belongs (366 days 1.1. to 31.12. in calendar order, 29.2. "
                           "included)"),
            QStringLiteral("den 6.3. stojí na místě, kam patří 5.3. (366 dní od 1.1. do 31.12. v kalendářním pořadí, "
                           "včetně 29.2.)"));
    problem("ends before a sunrise", Joined(lines.mid(0, 3 * 365 + 1)), 1097,
            QStringLiteral("the file ends before the sunrise of 31.12."),
            QStringLiteral("soubor končí před východem Slunce dne 31.12."));
    problem("ends before a sunset", Joined(lines.mid(0, 3 * 365 + 2)), 1098,
            QStringLiteral("the file ends before the sunset of 31.12."),
            QStringLiteral("soubor končí před západem Slunce dne 31.12."));
    QList<QByteArray> badTimes = lines;
    badTimes[3 * 100 + 1] = "7.5";  // 10.4.
    problem("no sunrise time", Joined(badTimes), 302,
            QStringLiteral("the sunrise of 10.4., \"7.5\", is no time H.MM (hour 0-23, a full stop, two-digit "
                           "minutes 00-59)"),
            QStringLiteral("východ Slunce dne 10.4., „7.5“, není čas ve tvaru H.MM (hodina 0–23, tečka, dvoumístné "
                           "minuty 00–59)"));
    // Starts again from the good lines; otherwise the bad sunrise, one line earlier, would still
    // be there and be reported in place of the sunset.
    badTimes = lines;
    // Two digits this time, but past 59, so the range is tested and not the form.
    badTimes[3 * 100 + 2] = "19.60";
    problem("no sunset time", Joined(badTimes), 303,
            QStringLiteral("the sunset of 10.4., \"19.60\", is no time H.MM (hour 0-23, a full stop, two-digit "
                           "minutes 00-59)"),
            QStringLiteral("západ Slunce dne 10.4., „19.60“, není čas ve tvaru H.MM (hodina 0–23, tečka, dvoumístné "
                           "minuty 00–59)"));
    QList<QByteArray> swapped = lines;
    swapped.swapItemsAt(3 * 200 + 1, 3 * 200 + 2);  // 19.7.
    problem("sunset not after sunrise", Joined(swapped), 603,
            QStringLiteral("the sunset of 19.7., 4.15, is not after its sunrise, 20.02"),
            QStringLiteral("západ Slunce dne 19.7. (4.15) není později než východ (20.02)"));
    // A value that looks like a pattern's place holder is quoted as it is.
    problem("goes on", Joined(lines) + "%1 %2\r\n", 1099,
            QStringLiteral("the file goes on after the last day 31.12.: \"%1 %2\""),
            QStringLiteral("soubor pokračuje i za posledním dnem 31.12.: „%1 %2“"));

    // The name looks like a place holder on purpose: a tool that filled in its message in several
    // passes would put the reason in the name's place.
    unreadable("missing", QStringLiteral("%2.dat"), Setup::Nothing, {}, QStringLiteral("does not exist"),
               QStringLiteral("neexistuje"));
    unreadable("folder", QStringLiteral("."), Setup::Nothing, {}, QStringLiteral("is a folder, not an almanac file"),
               QStringLiteral("je to složka, ne soubor almanachu"));
    // Windows' devices are names, not files.
    unreadable("device", test_support::WindowsPaths() ? QStringLiteral("NUL") : QStringLiteral("/dev/null"),
               Setup::Nothing, {}, QStringLiteral("is a device, not an almanac file"),
               QStringLiteral("je to zařízení, ne soubor almanachu"));
    unreadable("FIFO", QStringLiteral("fifo"), Setup::Fifo, {}, QStringLiteral("is a FIFO, not an almanac file"),
               QStringLiteral("je to pojmenovaná roura (FIFO), ne soubor almanachu"));
    // The link is given the name "loop" by Prepare, and following it never ends at a file, so not
    // even its kind can be determined.
    unreadable("link loop", QStringLiteral("loop"), Setup::LoopLink, {},
               QStringLiteral("cannot be examined (%1)").arg(system(ELOOP)),
               QStringLiteral("nelze prozkoumat (%1)").arg(system(ELOOP)), true);
    // Reading a process's memory at offset 0 fails with EIO.
    unreadable("read error", QStringLiteral("/proc/self/mem"), Setup::Nothing, {},
               QStringLiteral("cannot be read (%1)").arg(system(EIO)),
               QStringLiteral("při jeho čtení nastala chyba (%1)").arg(system(EIO)), true);
    // 1 << 20 is 1048576 bytes, and one more is the smallest size beyond that limit. The bytes are
    // digits without a line end, so a tool that read them anyway would give another message.
    unreadable("larger than 1 MB", file, Setup::Write, QByteArray((1 << 20) + 1, '1'),
               QStringLiteral("is larger than 1 MB, far more than an almanac"),
               QStringLiteral("je větší než 1 MB, mnohem víc než almanach"));
    // Root opens any file the permissions shut; a sysctl without read access stays shut to it.
    const bool root = test_support::RunsAsRoot();
    // Permissions don't stop root, so as root the row needs another file: this one is part of the
    // system, and Prepare then has nothing to make.
    const QString shut = !root ? file : QStringLiteral("/proc/sys/vm/compact_memory");
    // As root, on a system without that sysctl, the row is left out altogether, since nothing
    // could produce the error.
    if (!root || QFile::exists(shut))
        unreadable("cannot be opened", shut, !root ? Setup::Unreadable : Setup::Nothing, Joined(lines),
                   QStringLiteral("cannot be opened (%1)").arg(system(EACCES)),
                   QStringLiteral("nelze jej otevřít (%1)").arg(system(EACCES)), true);
}

void TestAlmanacLanguage::checkWording()
{
    QFETCH(QString, name);
    QFETCH(int, setup);
    QFETCH(QByteArray, bytes);
    QFETCH(int, exitCode);
    QFETCH(QString, english);
    QFETCH(QString, czech);
    QFETCH(bool, systemText);
    // Asked before Prepare, so a system without FIFOs or links skips the row and does not fail
    // while setting it up.
    if (const QString reason = NotOnThisSystem(name, static_cast<Setup>(setup)); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    ScratchDir scratch;
    Prepare(scratch, name, static_cast<Setup>(setup), bytes);
    // Without this a setup that failed in Prepare would go on to run the tool on a missing file
    // and add misleading failures.
    if (QTest::currentTestFailed())
        return;
    // Both runs see the same file, so the second would also notice a first run that had changed
    // it.
    for (const auto& [locale, expected] :
         {std::pair{QStringLiteral("C.UTF-8"), english}, std::pair{QStringLiteral("cs_CZ.UTF-8"), czech}}) {
        // The name is passed as the row gives it, without the scratch folder's path, so the
        // messages can be compared whole.
        const Run r = RunTool({QStringLiteral("--check"), name}, LocaleEnv(locale));
        QCOMPARE(r.exitCode, exitCode);
        // The other channel must be empty: stderr after success, stdout after a failure. That
        // makes the joined text below the output of one channel.
        QCOMPARE(exitCode == 0 ? r.err : r.out, QString());
        const QString said = r.out + r.err;
        // The English run is compared in full, system text included; in the Czech run that text
        // may be in either language, so it is cut from both sides.
        if (systemText && expected == czech)
            QCOMPARE(WithoutSystemText(said), WithoutSystemText(expected));
        else
            QCOMPARE(said, expected);
    }
    // Limited to Write, since the other kinds have no contents to compare or can't be read back by
    // the test itself.
    if (static_cast<Setup>(setup) == Setup::Write)
        QCOMPARE(ReadBytes(scratch.file(name)), bytes);
}

// Values go into a message in one pass: a value that holds "%2" stays as it is.
void TestAlmanacLanguage::fillIn_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    // Replacing %1 and then %2 in the result would give "cannot read does not exist.dat: it does
    // not exist".
    QTest::newRow("value holding a later mark") << "cannot read %1: it %2" << QStringList{"%2.dat", "does not exist"}
                                                << "cannot read %2.dat: it does not exist";
    QTest::newRow("marks out of order") << "%2 before %1" << QStringList{"a", "b"} << "b before a";
    // A mark whose number exceeds the count of values stays in the text; %3 with one value is
    // neither dropped nor an error.
    QTest::newRow("a mark without a value") << "%1 and %3" << QStringList{"a"} << "a and %3";
    // A percent sign with no digit after it is ordinary text, both before a space and at the very
    // end, right after a mark.
    QTest::newRow("percent signs") << "100% of %1%" << QStringList{"x"} << "100% of x%";
    QTest::newRow("a mark repeated") << "%1/%1" << QStringList{"x"} << "x/x";
}

void TestAlmanacLanguage::fillIn()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    // FillIn works on std::string, so the values, like the pattern, go in as UTF-8 and the result
    // is converted back for the comparison.
    std::vector<std::string> values;
    for (const QString& arg : args)
        values.push_back(arg.toStdString());
    QCOMPARE(QString::fromStdString(FillIn(pattern.toStdString(), values)), expected);
}

QTEST_GUILESS_MAIN(TestAlmanacLanguage)
#include "test_almanac_language.moc"
