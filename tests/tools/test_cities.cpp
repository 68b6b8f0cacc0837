// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The cities to choose a place from: the installed libgweather list with its
// Czech names and the time-zone tables, searched without regard to
// diacritics; and the reader's rules on a small list of our own.

#include <QtTest>

#include "AlmanacToolRun.h"
#include "TestSupport.h"
#include "zones/Cities.h"

namespace {

// A gettext catalogue with the given translations ("context\x04text" keys), sorted as msgfmt writes them.
QByteArray Catalogue(QList<QPair<QByteArray, QByteArray>> entries)
{
    // The list is passed by value, so sorting leaves the caller's untouched. It must come before
    // the loops below, which rely on entry n of both tables belonging to the same pair.
    std::sort(entries.begin(), entries.end());
    // Appends the value least significant byte first whatever the host's byte order: 0x950412de
    // becomes de 12 04 95.
    const auto word = [](QByteArray& bytes, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes += char((value >> (8 * i)) & 0xff);
    };
    const quint32 count = quint32(entries.size());
    // The header is seven words of four bytes, so the first table starts at 28. A table entry
    // takes 8 bytes, a length and an offset. With one entry the translations' table starts at 36
    // and the texts at 44.
    const quint32 originals = 28, translations = originals + 8 * count;
    quint32 at = translations + 8 * count;
    QByteArray head, tables, strings;
    // Two passes, all keys and then all translations, fill the tables in the order that the header
    // promises. The offset runs on through both: for Brno and Brno! the key is 4 bytes at 44, the
    // translation 5 bytes at 49, and the file ends at 55.
    for (const bool original : {true, false})
        for (const auto& [key, value] : entries) {
            const QByteArray& text = original ? key : value;
            // The length leaves out the closing NUL, but the running offset below has to step over
            // it; without that one byte every later text would be read from the wrong place.
            word(tables, quint32(text.size()));
            word(tables, at);
            strings += text + '\0';
            at += quint32(text.size()) + 1;
        }
    // Magic number, format revision 0, number of texts, offsets of the two tables, then a hash
    // table of size 0, which the format allows.
    for (const quint32 value : {0x950412deU, 0U, count, originals, translations, 0U, 0U})
        word(head, value);
    return head + tables + strings;
}

// One line per city, such as "Praha CZ Europe/Prague", in the order given, so that a comparison
// checks name, country, zone and order at once.
QStringList Names(const std::vector<zones::City>& cities)
{
    QStringList names;
    for (const zones::City& city : cities)
        names.append(city.name + QLatin1Char(' ') + city.countryCode + QLatin1Char(' ') +
                     QString::fromStdString(city.zone));
    return names;
}

}  // namespace

// The installed list serves installedCities alone; the other tests write their own small files
// into a scratch folder and so know exactly what the reader must make of them.
class TestCities : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots, and takes the rows of a test from the slot of the
    // same name with _data.
    void initTestCase();
    void installedCities_data();
    void installedCities();
    void folded_data();
    void folded();
    void readerRules();
    void missingList();
    void damagedFiles_data();
    void damagedFiles();
    void damagedListInTheTool();

private:
    // Read once in initTestCase and then shared by the rows of installedCities, which do not
    // change it.
    std::unique_ptr<zones::PackageCitySource> installed_;
};

void TestCities::initTestCase()
{
    installed_ = zones::PackageCitySource::Installed();
    // Counting the cities matters because a source without its list still returns the principal
    // places of the zone tables, so a result that is not empty proves nothing. A failure here
    // makes Qt Test leave out the tests that follow, those on small lists too.
    if (!installed_->Problem().isEmpty() || installed_->Cities().size() < 4000)
        QFAIL(qPrintable(QStringLiteral("libgweather-4-common is not installed: ") + installed_->Problem()));
}

// What users type, and the first city found, with its country and zone.
void TestCities::installedCities_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("zone");
    QTest::newRow("Brno") << "Brno"
                          << "Brno"
                          << "Česká republika"
                          << "Europe/Prague";
    QTest::newRow("Plzen finds Plzeň") << "Plzen"
                                       << "Plzeň"
                                       << "Česká republika"
                                       << "Europe/Prague";
    QTest::newRow("Praha, the Czech name") << "Praha"
                                           << "Praha"
                                           << "Česká republika"
                                           << "Europe/Prague";
    // Found by the English name but shown by the Czech one: a city has to keep both.
    QTest::newRow("Prague, the English name") << "Prague"
                                              << "Praha"
                                              << "Česká republika"
                                              << "Europe/Prague";
    QTest::newRow("any case, no diacritics") << "CESKE budejovice"
                                             << "České Budějovice"
                                             << "Česká republika"
                                             << "Europe/Prague";
    QTest::newRow("Vídeň from Vienna") << "vienna"
                                       << "Vídeň"
                                       << "Rakousko"
                                       << "Europe/Vienna";
    // zone1970.tab can file Slovakia under Europe/Prague, as the CZ,SK line in the small tables
    // below does; the city must still get its own country's zone.
    QTest::newRow("Bratislava keeps its zone") << "Bratislava"
                                               << "Bratislava"
                                               << "Slovensko"
                                               << "Europe/Bratislava";
    QTest::newRow("Reykjavík from Reykjavik") << "Reykjavik"
                                              << "Reykjavík"
                                              << "Island"
                                              << "Atlantic/Reykjavik";
    // A country of several zones: the state's or the nearest principal city's.
    QTest::newRow("New York") << "New York"
                              << "New York"
                              << "Spojené státy americké"
                              << "America/New_York";
    QTest::newRow("Denver") << "Denver"
                            << "Denver"
                            << "Spojené státy americké"
                            << "America/Denver";
    QTest::newRow("Sydney in Australia first") << "Sydney"
                                               << "Sydney"
                                               << "Austrálie"
                                               << "Australia/Sydney";
    QTest::newRow("Perth") << "Perth"
                           << "Perth"
                           << "Austrálie"
                           << "Australia/Perth";
    // Only in the time-zone tables.
    QTest::newRow("Longyearbyen") << "Longyearbyen"
                                  << "Longyearbyen"
                                  << "SJ"
                                  << "Arctic/Longyearbyen";
}

void TestCities::installedCities()
{
    QFETCH(QString, typed);
    QFETCH(QString, first);
    QFETCH(QString, country);
    QFETCH(QString, zone);
    // Up to ten results are asked for but the first alone is compared, so where several places
    // share a name the row fixes which of them ranks highest.
    const std::vector<zones::City> found = zones::FindCities(installed_->Cities(), typed, 10);
    // Returns from the test when nothing was found; front() on an empty vector would be undefined
    // behaviour.
    QVERIFY2(!found.empty(), qPrintable(typed));
    QCOMPARE(found.front().name, first);
    // A row may give the country's name or its code: Longyearbyen expects "SJ", the others a Czech
    // name.
    QVERIFY2(found.front().country == country || found.front().countryCode == country,
             qPrintable(found.front().country));
    QCOMPARE(QString::fromStdString(found.front().zone), zone);
}

void TestCities::folded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("Czech") << "Žluťoučký kůň ÚPĚL"
                           << "zlutoucky kun upel";
    // Unicode does not decompose ø, ł, ß and æ into a base letter and a mark, so dropping marks is
    // not enough for them. ß and æ also become two letters, so folded text can be longer than the
    // original.
    QTest::newRow("letters without a mark") << "Tromsø Łódź Straße Ærøskøbing"
                                            << "tromso lodz strasse aeroskobing";
    QTest::newRow("plain") << "new york"
                           << "new york";
}

void TestCities::folded()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(zones::Folded(text), folded);
}

// Zones from the city, its state, the country's only zone, else the nearest
// principal place of its country; Czech names from the catalogue; the
// principal places that the list lacks added; cities without coordinates left out.
void TestCities::readerRules()
{
    ScratchDir scratch;
    // The three XL places share the latitude 10 N and lie at 10, 30 and 50 E, so the nearest one
    // can be told from the longitude alone.
    WriteBytes(scratch.file("zone1970.tab"),
               "CZ,SK\t+5005+01426\tEurope/Prague\n"
               "XL\t+1000+01000\tXx/West\n"
               "XL\t+1000+03000\tXx/East\n"
               "XL\t+1000+05000\tXx/Far_Side\n");
    // Each city tries one rule. Statetown (11 E) and Owned (12 E) lie beside West but follow the
    // hint of the state and of the city itself. Eastby has no hint and at 29 E is 1 degree from
    // East and 19 from West, so distance outweighs the country's hint, Xx/West. Nowhere has no
    // coordinates, and the airport and the UTC entry are not cities.
    WriteBytes(scratch.file("Locations.xml"),
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<gweather format=\"1.0\">\n"
               "<named-timezone><_name>UTC</_name><timezones><timezone id=\"UTC\"/></timezones>"
               "<tz-hint>UTC</tz-hint><code>@UTC</code></named-timezone>\n"
               "<region><_name>Europe</_name>\n"
               "<country><_name>Czech Republic</_name><iso-code>CZ</iso-code><fips-code>EZ</fips-code>"
               "<timezones><timezone id=\"Europe/Prague\"/></timezones><tz-hint>Europe/Prague</tz-hint>"
               "<location><name>Airport</name><code>LKXX</code><coordinates>50 14</coordinates></location>"
               "<city><_name>Prague</_name><coordinates>50.083333 14.466667</coordinates></city>"
               "<city><_name>Nowhere</_name></city>"
               "</country>\n"
               "<country><_name msgctxt=\"Country\">Longland</_name><iso-code>XL</iso-code><fips-code>XL</fips-code>"
               "<timezones><timezone id=\"Xx/West\"><_name>West</_name></timezone><timezone id=\"Xx/East\"/>"
               "</timezones><tz-hint>Xx/West</tz-hint>"
               "<state><_name>Hinted</_name><fips-code>X1</fips-code><tz-hint>Xx/East</tz-hint>"
               "<city><_name>Statetown</_name><coordinates>10 11</coordinates></city></state>"
               "<city><_name msgctxt=\"City in Longland\">Eastby</_name><coordinates>10 29</coordinates></city>"
               "<city><_name>Owned</_name><coordinates>10 12</coordinates><tz-hint>Xx/Far_Side</tz-hint></city>"
               "</country>\n</region>\n</gweather>\n");
    // The literal is split before Eastby because a hexadecimal escape takes in every hex digit
    // that follows, and E and a are such digits. Longland starts with L, which ends the escape by
    // itself.
    WriteBytes(scratch.file("cs.mo"), Catalogue({{"Prague", "Praha"},
                                                 {"Country\x04Longland", "Dlouhozemsko"},
                                                 {"City in Longland\x04"
                                                  "Eastby",
                                                  "Východov"}}));
    zones::PackageCitySource source(scratch.file("Locations.xml"), scratch.file("cs.mo"), scratch.path().toStdString());
    // The folder has no zone.tab, and Statetown and Owned have no translation; neither counts as a
    // problem.
    QCOMPARE(source.Problem(), QString());
    // The list's cities come first, in the order of the file, then the added places by name: East,
    // Far Side, West, though the table starts with West. Far_Side gets a space for its underscore.
    // Prague is not added again, as the list already has it as Praha.
    QCOMPARE(Names(source.Cities()),
             (QStringList{"Praha CZ Europe/Prague", "Statetown XL Xx/East", "Východov XL Xx/East",
                          "Owned XL Xx/Far_Side", "East XL Xx/East", "Far Side XL Xx/Far_Side", "West XL Xx/West"}));
    // Index 2 is Východov, by the order just checked.
    QCOMPARE(source.Cities()[2].englishName, QStringLiteral("Eastby"));
    QCOMPARE(source.Cities()[2].country, QStringLiteral("Dlouhozemsko"));

    // The same list searched through the seam.
    const zones::ScopedCitySource guard(source);
    // Comparing addresses shows that the guard hands out this very object and not a copy. The
    // guard is declared after the source and is therefore destroyed before it.
    QCOMPARE(&zones::CurrentCitySource(), &source);
    QCOMPARE(Names(zones::FindCities(zones::CurrentCitySource().Cities(), QStringLiteral("vychod"), 5)),
             QStringList{"Východov XL Xx/East"});
    // Whole names first, then beginnings, then words, then the inside.
    QCOMPARE(Names(zones::FindCities(source.Cities(), QStringLiteral("east"), 5)),
             (QStringList{"East XL Xx/East", "Východov XL Xx/East"}));
    // Neither name contains this text, so both cities are found by their zone. The search for
    // "east" above does not bring up Statetown, although its zone is Xx/East.
    QCOMPARE(Names(zones::FindCities(source.Cities(), QStringLiteral("xx/far"), 5)),
             (QStringList{"Far Side XL Xx/Far_Side", "Owned XL Xx/Far_Side"}));
    // Blank text finds nothing, rather than the whole list.
    QCOMPARE(zones::FindCities(source.Cities(), QStringLiteral("   "), 5).size(), std::size_t{0});
    // More than two names contain an "a" (Praha, Statetown, Far Side), so the limit is what cuts
    // the result to two.
    QCOMPARE(zones::FindCities(source.Cities(), QStringLiteral("a"), 2).size(), std::size_t{2});
}

// Without the list, the principal places of the zone tables remain, and the reader says why.
void TestCities::missingList()
{
    ScratchDir scratch;
    WriteBytes(scratch.file("zone1970.tab"), "CZ,SK\t+5005+01426\tEurope/Prague\n");
    zones::PackageCitySource source(scratch.file("none.xml"), scratch.file("none.mo"), scratch.path().toStdString());
    QCOMPARE(Names(source.Cities()), QStringList{"Prague CZ Europe/Prague"});
    // The check stops after the file's name and the colon, which leaves the wording of the reason
    // free.
    QVERIFY2(source.Problem().startsWith(scratch.file("none.xml") + QStringLiteral(": ")),
             qPrintable(source.Problem()));
}

namespace {

// Leaves <gweather> open; each row has to close it after its own content.
const QByteArray kListHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<gweather format=\"1.0\">\n";
// Leaves <country> open so that a row can put its damage after a city already read. Brno needs no
// hint, since the country has a single zone.
const QByteArray kCzechia =
    "<country><_name>Czech Republic</_name><iso-code>CZ</iso-code>"
    "<timezones><timezone id=\"Europe/Prague\"/></timezones>"
    "<city><_name>Brno</_name><coordinates>49.2 16.633333</coordinates></city>";

QByteArray Nested(const QByteArray& tag, int levels)
{
    // Opens all levels and then closes them, as in <x><x></x></x>, so the result is well formed
    // and its depth is the one thing wrong with it.
    return QByteArray("<" + tag + ">").repeated(levels) + QByteArray("</" + tag + ">").repeated(levels);
}

// A catalogue of one translation with one of its header words replaced.
QByteArray CatalogueWith(int word, quint32 value)
{
    QByteArray bytes = Catalogue({{"Brno", "Brno!"}});
    // Words count from 0 and are stored low byte first: word 2, the number of texts, fills bytes 8
    // to 11, and word 3 is the offset of the keys' table.
    for (int i = 0; i < 4; ++i)
        bytes[4 * word + i] = char((value >> (8 * i)) & 0xff);
    return bytes;
}

}  // namespace

// A damaged list or catalogue is read no further than its damage: the
// reader says what it is, and what was read before stays (the zones'
// principal places, the cities before the damage).
void TestCities::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("catalogue");  // empty: none
    QTest::addColumn<QString>("problem");       // after the file's name
    QTest::addColumn<QStringList>("cities");
    const QStringList zoneOnly{"Prague CZ Europe/Prague"};
    // Expected lists stand in sorted order because the test sorts the names it gets.
    const QStringList brno{"Brno CZ Europe/Prague", "Prague CZ Europe/Prague"};
    const QByteArray whole = kListHead + kCzechia + "</country></gweather>\n";
    // clang-format off
    QTest::newRow("200,000 nested states") << kListHead + kCzechia + Nested("state", 200000) + "</country></gweather>"
        << QByteArray() << "Locations.xml: elements nested deeper than 32" << brno;
    // The nesting comes before any city, so nothing of the list is left and the zone's principal
    // place stands alone.
    QTest::newRow("20,000 nested regions") << kListHead + Nested("region", 20000) + "</gweather>"
        << QByteArray() << "Locations.xml: elements nested deeper than 32" << zoneOnly;
    // An unknown element inside a city is passed over without counting towards the depth, so the
    // 20,000 levels raise no problem and Deep is kept.
    QTest::newRow("nested cities' children are skipped whole") << kListHead + kCzechia
        + "<city><_name>Deep</_name><coordinates>49 16</coordinates>" + Nested("x", 20000) + "</city></country></gweather>"
        << QByteArray() << "" << (QStringList{"Brno CZ Europe/Prague", "Deep CZ Europe/Prague", "Prague CZ Europe/Prague"});
    // <gweather>, <a>, 28 <b>, <country>, <city>: 32 levels.
    QTest::newRow("32 levels are read") << kListHead + "<a>" + Nested("b", 28).replace("</b>", "") + kCzechia
        + "</country>" + QByteArray("</b>").repeated(28) + "</a></gweather>" << QByteArray() << "" << brno;
    // One more <b> puts the city on level 33. The limit applies to the elements that hold others:
    // in the row above, the city's name and coordinates already lie below level 32 and are still
    // read.
    QTest::newRow("33 levels are refused") << kListHead + "<a>" + Nested("b", 29).replace("</b>", "") + kCzechia
        + "</country>" + QByteArray("</b>").repeated(29) + "</a></gweather>" << QByteArray()
        << "Locations.xml: elements nested deeper than 32" << zoneOnly;
    // In 32 bits 28 + 8 * 0xffffffff wraps round to 20, which would seem to fit in the 55 bytes of
    // the file, so this row also catches a size check that overflows.
    QTest::newRow("count 0xFFFFFFFF") << whole << CatalogueWith(2, 0xffffffffU)
        << "cs.mo: the catalogue's tables do not fit in the file" << brno;
    QTest::newRow("table outside") << whole << CatalogueWith(3, 0x7ffffff0U)
        << "cs.mo: the catalogue's tables do not fit in the file" << brno;
    // The tables stay whole here and one entry goes wrong: the first key's offset, in bytes 32 to
    // 35, changes from 44 to 0x7f0000ff. Hence a different message from the two rows above.
    QByteArray farText = Catalogue({{"Brno", "Brno!"}});
    farText[28 + 4] = '\xff';  // the first key's offset
    farText[28 + 7] = '\x7f';
    QTest::newRow("text outside") << whole << farText << "cs.mo: a text of the catalogue lies outside the file" << brno;
    QTest::newRow("no catalogue") << whole << QByteArray("garbage") << "cs.mo: not a gettext catalogue" << brno;
    // The control for the rows above: an intact catalogue does turn Brno into Brno!, so a plain
    // Brno there means that the damaged one was not applied.
    QTest::newRow("sound catalogue") << whole << Catalogue({{"Brno", "Brno!"}}) << ""
        << QStringList{"Brno! CZ Europe/Prague", "Prague CZ Europe/Prague"};
    // clang-format on
}

void TestCities::damagedFiles()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, catalogue);
    QFETCH(QString, problem);
    QFETCH(QStringList, cities);
    ScratchDir scratch;
    WriteBytes(scratch.file("zone1970.tab"), "CZ,SK\t+5005+01426\tEurope/Prague\n");
    WriteBytes(scratch.file("Locations.xml"), list);
    // Without a catalogue the reader still gets the path of cs.mo, where no file exists; rows that
    // expect no problem show that this is not reported.
    if (!catalogue.isEmpty())
        WriteBytes(scratch.file("cs.mo"), catalogue);
    zones::PackageCitySource source(scratch.file("Locations.xml"), scratch.file("cs.mo"), scratch.path().toStdString());
    QStringList names = Names(source.Cities());
    names.sort();
    QCOMPARE(names, cities);
    // The reader names the file by its full path, while the rows start at the file's name, so the
    // folder is put in front.
    QCOMPARE(source.Problem(), problem.isEmpty() ? QString() : scratch.path() + QLatin1Char('/') + problem);
}

// `ombrava-almanac --find` on a list of 200,000 nested elements and a
// catalogue that claims 4 billion texts, and on a list over 64 MB (sparse).
void TestCities::damagedListInTheTool()
{
    ScratchDir scratch;
    WriteBytes(scratch.file("deep.xml"), kListHead + kCzechia + Nested("state", 200000) + "</country></gweather>");
    WriteBytes(scratch.file("cs.mo"), CatalogueWith(2, 0xffffffffU));
    const almanac_test::Run deep =
        almanac_test::RunTool({"--find", "Brno"}, {{QStringLiteral("OMBRAVA_CITY_LIST"), scratch.file("deep.xml")},
                                                   {QStringLiteral("OMBRAVA_CITY_CATALOGUE"), scratch.file("cs.mo")}});
    // Damage to both files does not fail the search: Brno stands before the nested states and is
    // still found, under its untranslated name.
    QCOMPARE(deep.exitCode, 0);
    QVERIFY2(deep.out.startsWith(QStringLiteral("Brno")), qPrintable(deep.out));
    // Both problems must appear in one message, the list's first, joined by a semicolon.
    QVERIFY2(deep.err.contains(scratch.file("deep.xml") + QStringLiteral(": elements nested deeper than 32; ") +
                               scratch.file("cs.mo") + QStringLiteral(": the catalogue's tables do not fit")),
             qPrintable(deep.err));

    QFile big(scratch.file("big.xml"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // Just 1 MB above the limit. The file holds nothing but zero bytes, which is no XML either, so
    // the message expected below shows that the size is what gets reported.
    QVERIFY(big.resize(qint64(65) * 1024 * 1024));
    big.close();
    const almanac_test::Run large =
        almanac_test::RunTool({"--find", "Brno"}, {{QStringLiteral("OMBRAVA_CITY_LIST"), scratch.file("big.xml")}});
    QVERIFY2(large.err.contains(scratch.file("big.xml") + QStringLiteral(": larger than 64 MB")),
             qPrintable(large.err));
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCities)
#include "test_cities.moc"
