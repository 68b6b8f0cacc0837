// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ombrava-almanac speaks Czech under a Czech locale and English otherwise.

#include <QtTest>

#include "AlmanacToolRun.h"
#include "TestSupport.h"

using namespace almanac_test;

class TestAlmanacLanguage : public QObject {
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
};

void TestAlmanacLanguage::messages_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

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
    QTest::newRow("folder, Czech") << QStringList{"--check", "."} << "cs_CZ.UTF-8" << 1
                                   << QStringLiteral(
                                          "ombrava-almanac: nelze číst .: je to složka, ne soubor almanachu\n");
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
    QTest::newRow("usage, Czech") << QStringList{"--lat", "91", "--year", "2026"} << "cs_CZ.UTF-8" << 2
                                  << QStringLiteral("ombrava-almanac: --lat musí ležet mezi -90 a 90, ne 91\n");
    QTest::newRow("unknown zone, Czech")
        << QStringList{"--zone", "Mars/Olympus", "--year", "2026"} << "cs_CZ.UTF-8" << 2
        << QStringLiteral(
               "ombrava-almanac: neznámé časové pásmo „Mars/Olympus“; --list-zones TEXT vypíše pásma, "
               "jejichž název nebo města odpovídají TEXTU\n");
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
    if (locale.startsWith(QLatin1String("LANG=")))
        env.append({QStringLiteral("LANG"), locale.mid(5)});
    else
        env.append({QStringLiteral("LC_ALL"), locale});
    const Run r = RunTool(args, env);
    QCOMPARE(r.exitCode, exitCode);
    // A usage error is followed by the usage, in the same language.
    const QString usage = exitCode == 2 ? r.err.mid(err.size()) : QString();
    QCOMPARE(r.err.left(err.size()), err);
    if (exitCode == 2)
        QVERIFY2(usage.startsWith(QStringLiteral("Použití: ")), qPrintable(usage));
    else
        QCOMPARE(r.err, err);
    QVERIFY(!QFile::exists(scratch.file(QStringLiteral("s.dat"))));

    // The help follows the language too.
    const Run help = RunTool({QStringLiteral("--help")}, env);
    QCOMPARE(help.exitCode, 0);
    QCOMPARE(help.out.startsWith(QStringLiteral("Použití: ")), locale.contains(QLatin1String("cs_CZ")));
}

QTEST_GUILESS_MAIN(TestAlmanacLanguage)
#include "test_almanac_language.moc"
