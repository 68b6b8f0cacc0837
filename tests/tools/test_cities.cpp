// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The cities to choose a place from: the installed libgweather list with its
// Czech names and the time-zone tables, searched without regard to
// diacritics; and the reader's rules on a small list of our own.

#include <QtTest>

#include "TestSupport.h"
#include "zones/Cities.h"

namespace {

// A gettext catalogue with the given translations ("context\x04text" keys), sorted as msgfmt writes them.
QByteArray Catalogue(QList<QPair<QByteArray, QByteArray>> entries)
{
    // A gettext reader may look keys up by binary search, so the originals table must be in byte
    // order; sorting the pairs keeps each translation beside its key.
    std::sort(entries.begin(), entries.end());
    // Appends a 32-bit value with its lowest byte first, whatever the byte order of the machine
    // that runs the test.
    const auto word = [](QByteArray& bytes, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes += char((value >> (8 * i)) & 0xff);
    };
    const quint32 count = quint32(entries.size());
    // The header takes 7 words of 4 bytes, and each table takes 8 bytes per entry. With three
    // entries the originals table starts at 28, the translations table at 52 and the strings at
    // 76.
    const quint32 originals = 28, translations = originals + 8 * count;
    // The offset, counted from the start of the file, at which the next string will land; it has
    // to move in step with what is appended to `strings`.
    quint32 at = translations + 8 * count;
    QByteArray head, tables, strings;
    // The first pass fills the originals table and the second the translations table. Both append
    // to the same buffer, so the order of the two flags must agree with the offsets in the header.
    for (const bool original : {true, false})
        for (const auto& [key, value] : entries) {
            const QByteArray& text = original ? key : value;
            // The length leaves out the closing NUL, while the NUL is stored and `at` steps over
            // it: "Praha" is recorded as 5 bytes but moves the offset by 6.
            word(tables, quint32(text.size()));
            word(tables, at);
            strings += text + '\0';
            at += quint32(text.size()) + 1;
        }
    // The words of an MO header in their fixed order: magic, revision, number of strings, the two
    // table offsets, then the size and offset of a hash table, both zero because there is none.
    for (const quint32 value : {0x950412deU, 0U, count, originals, translations, 0U, 0U})
        word(head, value);
    return head + tables + strings;
}

// Flattens each city to "name country zone", so that one comparison with a list checks the fields,
// the number of cities and their order together.
QStringList Names(const std::vector<zones::City>& cities)
{
    QStringList names;
    for (const zones::City& city : cities)
        names.append(city.name + QLatin1Char(' ') + city.countryCode + QLatin1Char(' ') +
                     QString::fromStdString(city.zone));
    return names;
}

}  // namespace

// Two kinds of test share this class: rows of typed text tried on the list installed on the
// machine, and rules checked on files written to a scratch folder, where every expected city is
// known. QtTest runs each `_data` slot before the slot of the same name and then calls that slot
// once per row.
class TestCities : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installedCities_data();
    void installedCities();
    void folded_data();
    void folded();
    void readerRules();
    void missingList();

private:
    // Set once by initTestCase and shared by all rows of installedCities; readerRules and
    // missingList build their own sources instead.
    std::unique_ptr<zones::PackageCitySource> installed_;
};

void TestCities::initTestCase()
{
    // A failure here makes QtTest skip the other slots, so a missing package shows up as one clear
    // message instead of one failure per row. The lower bound on the count is needed because a
    // source without the list still offers the principal places of the zone tables, as missingList
    // shows, and so would not be empty.
    installed_ = zones::PackageCitySource::Installed();
    if (!installed_->Problem().isEmpty() || installed_->Cities().size() < 4000)
        QFAIL(qPrintable(QStringLiteral("libgweather-4-common is not installed: ") + installed_->Problem()));
}

// What users type, and the first city found, with its country and zone.
void TestCities::installedCities_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");
    // Holds the country's name, or its code where no name is expected, as in the row for
    // Longyearbyen.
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
    // The typed English name must find the city, yet the result carries the Czech name; this row
    // and the one before lead to the same city.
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
    // Up to ten matches are asked for but only the first is judged, so these rows test the ranking
    // as well as the matching.
    const std::vector<zones::City> found = zones::FindCities(installed_->Cities(), typed, 10);
    // On failure the macro returns from the slot, so `front()` below is not called on an empty
    // vector.
    QVERIFY2(!found.empty(), qPrintable(typed));
    QCOMPARE(found.front().name, first);
    // Either field may match, so that a row can expect a code such as "SJ" in place of a name.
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
    // These letters do not decompose into a base letter and a mark in Unicode, so dropping marks
    // alone would leave them as they are. Some grow: the 6 letters of "Straße" fold to the 7 of
    // "strasse".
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
    // Each line gives country codes, a position in degrees and minutes, and a zone: +5005+01426 is
    // 50°05' north, 14°26' east. The three zones of XL lie on one parallel at 10, 30 and 50
    // degrees east, so the nearest one can be told from the longitude alone.
    WriteBytes(scratch.file("zone1970.tab"),
               "CZ,SK\t+5005+01426\tEurope/Prague\n"
               "XL\t+1000+01000\tXx/West\n"
               "XL\t+1000+03000\tXx/East\n"
               "XL\t+1000+05000\tXx/Far_Side\n");
    // Each XL city would get another zone if its rule failed. Statetown at 11 degrees lies nearest
    // Xx/West, but its state says Xx/East. Eastby at 29 has no hint of its own and goes to Xx/East
    // at 30, not to the country's hint Xx/West. Owned at 12 names Xx/Far_Side itself. The airport
    // is a location, not a city, and must not appear.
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
    // A key with a context is the context, the byte 4 and the text. "Eastby" stands in a literal
    // of its own because E is a hexadecimal digit and would otherwise be read as part of the
    // escape. Statetown and Owned have no entry, so they must keep their English names.
    WriteBytes(scratch.file("cs.mo"), Catalogue({{"Prague", "Praha"},
                                                 {"Country\x04Longland", "Dlouhozemsko"},
                                                 {"City in Longland\x04"
                                                  "Eastby",
                                                  "Východov"}}));
    zones::PackageCitySource source(scratch.file("Locations.xml"), scratch.file("cs.mo"), scratch.path().toStdString());
    QCOMPARE(source.Problem(), QString());
    // Cities of the list come first, in the order of the XML, and then the added principal places,
    // sorted rather than in table order. Prague is in the table too but is not added a second
    // time, and the underscore of Far_Side becomes a space.
    QCOMPARE(Names(source.Cities()),
             (QStringList{"Praha CZ Europe/Prague", "Statetown XL Xx/East", "Východov XL Xx/East",
                          "Owned XL Xx/Far_Side", "East XL Xx/East", "Far Side XL Xx/Far_Side", "West XL Xx/West"}));
    // Index 2 is the city named Východov; its English name must survive the translation because
    // the search uses it as well.
    QCOMPARE(source.Cities()[2].englishName, QStringLiteral("Eastby"));
    QCOMPARE(source.Cities()[2].country, QStringLiteral("Dlouhozemsko"));

    // The same list searched through the seam.
    const zones::ScopedCitySource guard(source);
    // Comparing addresses proves that the guard put this very object in place. The guard is
    // declared after `source`, so it ends before the source is destroyed.
    QCOMPARE(&zones::CurrentCitySource(), &source);
    QCOMPARE(Names(zones::FindCities(zones::CurrentCitySource().Cities(), QStringLiteral("vychod"), 5)),
             QStringList{"Východov XL Xx/East"});
    // Whole names first, then beginnings, then words, then the inside.
    QCOMPARE(Names(zones::FindCities(source.Cities(), QStringLiteral("east"), 5)),
             (QStringList{"East XL Xx/East", "Východov XL Xx/East"}));
    // A zone name can be searched too, in any case. The place the zone is named after comes before
    // Owned, although Owned stands earlier in the list. The search for "east" above, by contrast,
    // must leave out Statetown, whose zone is Xx/East.
    QCOMPARE(Names(zones::FindCities(source.Cities(), QStringLiteral("xx/far"), 5)),
             (QStringList{"Far Side XL Xx/Far_Side", "Owned XL Xx/Far_Side"}));
    // Text of spaces alone counts as nothing typed and must give no city, not the whole list.
    QCOMPARE(zones::FindCities(source.Cities(), QStringLiteral("   "), 5).size(), std::size_t{0});
    // More than two names contain an "a", Praha, Statetown and Far Side among them, so a size of 2
    // shows that the limit cuts the result.
    QCOMPARE(zones::FindCities(source.Cities(), QStringLiteral("a"), 2).size(), std::size_t{2});
}

// Without the list, the principal places of the zone tables remain, and the reader says why.
void TestCities::missingList()
{
    ScratchDir scratch;
    WriteBytes(scratch.file("zone1970.tab"), "CZ,SK\t+5005+01426\tEurope/Prague\n");
    // Neither the list nor the catalogue exists in the scratch folder; only the zone table does.
    zones::PackageCitySource source(scratch.file("none.xml"), scratch.file("none.mo"), scratch.path().toStdString());
    // The name is made from the last part of the zone and stays English, since there is no
    // catalogue to translate it.
    QCOMPARE(Names(source.Cities()), QStringList{"Prague CZ Europe/Prague"});
    // The message must begin with the path of the list, so that the user can see which file was
    // wanted; the text after the colon is left open.
    QVERIFY2(source.Problem().startsWith(scratch.file("none.xml") + QStringLiteral(": ")),
             qPrintable(source.Problem()));
}

QTEST_GUILESS_MAIN(TestCities)
#include "test_cities.moc"
