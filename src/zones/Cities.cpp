// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "zones/Cities.h"

#include "zones/ZoneData.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>

namespace zones {
namespace {

// A gettext catalogue (.mo): the translation of each text, keyed by
// "context\x04text" where the text has a context.
using Catalogue = QHash<QByteArray, QString>;

// Puts a 32-bit word together byte by byte, lowest byte first, so neither the host's byte order
// nor the alignment of `at` matters. A position outside the data gives 0 instead of a read past
// the end, so a file shorter than four bytes fails ReadCatalogue's first check.
std::uint32_t Word(const QByteArray& bytes, qsizetype at)
{
    if (at < 0 || at + 4 > bytes.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    // The top byte is widened before the shift: 0x95 << 24 does not fit in a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

// The most bytes read of the city list and of its catalogue: the installed
// ones are 1.7 MB and 0.2 MB; anything larger is no such file.
constexpr qint64 kMaxFileMegabytes = 64;
// 67108864 bytes. ReadLimited compares with >, so a file of exactly this size is still accepted.
constexpr qint64 kMaxFileBytes = kMaxFileMegabytes * 1024 * 1024;
// The deepest nesting of elements in the city list (the installed one has 6).
constexpr int kMaxDepth = 32;

// The file's bytes, at most kMaxFileBytes; an error text when it cannot be read or is larger.
QByteArray ReadLimited(const QString& path, QString* problem)
{
    // `problem` is written only on failure. Callers detect failure by testing it for text, so it
    // must be empty on entry.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    const QString tooLarge = path + QStringLiteral(": larger than %1 MB").arg(kMaxFileMegabytes);
    // Checked before reading, so that an oversized file is not loaded into memory first.
    if (file.size() > kMaxFileBytes) {
        *problem = tooLarge;
        return {};
    }
    QByteArray bytes = file.readAll();
    if (bytes.size() > kMaxFileBytes) {  // grown while read
        *problem = tooLarge;
        return {};
    }
    return bytes;
}

// Reads a little-endian catalogue; empty when the file is missing, and with
// `damaged` set when it is of another form or its tables point outside it.
Catalogue ReadCatalogue(const QString& path, QString* damaged)
{
    // A missing catalogue is no error: `damaged` stays empty and Translated falls back to the
    // English names.
    Catalogue catalogue;
    if (!QFile::exists(path))
        return catalogue;
    const QByteArray bytes = ReadLimited(path, damaged);
    if (!damaged->isEmpty())
        return catalogue;
    const auto fail = [&](const char* why) {
        *damaged = path + QStringLiteral(": ") + QLatin1String(why);
        // Gives back a fresh, empty catalogue, so damage found halfway also discards the texts
        // already inserted.
        return Catalogue();
    };
    // Word reads the lowest byte first, so a big-endian catalogue shows this number with its bytes
    // reversed and is refused here.
    if (Word(bytes, 0) != 0x950412de)
        return fail("not a gettext catalogue");
    const qint64 size = bytes.size();
    // Held in 64 bits so that the bounds checks cannot wrap: a count of 4294967295 times 8 is
    // 34359738360, which 32 bits would cut down to a small number that passes.
    const qint64 count = Word(bytes, 8), originals = Word(bytes, 12), translations = Word(bytes, 16);
    // Each table holds `count` pairs of words inside the file.
    if (originals + 8 * count > size || translations + 8 * count > size)
        return fail("the catalogue's tables do not fit in the file");
    for (qint64 i = 0; i < count; ++i) {
        const qint64 keyLength = Word(bytes, originals + 8 * i), keyAt = Word(bytes, originals + 8 * i + 4);
        const qint64 valueLength = Word(bytes, translations + 8 * i);
        const qint64 valueAt = Word(bytes, translations + 8 * i + 4);
        if (keyAt + keyLength > size || valueAt + valueLength > size)
            return fail("a text of the catalogue lies outside the file");
        // Plural forms follow the first after a NUL; names have none.
        catalogue.insert(bytes.mid(keyAt, keyLength),
                         QString::fromUtf8(bytes.mid(valueAt, valueLength).split('\0').first()));
    }
    return catalogue;
}

struct Name {
    QString text;
    QString context;
};

// Looks a name up under "context\x04text" when it has a context, without a second try under the
// bare text. An absent entry and an empty translation both come back from value() as an empty
// string, and both yield the English name.
QString Translated(const Catalogue& catalogue, const Name& name)
{
    QByteArray key = name.text.toUtf8();
    if (!name.context.isEmpty())
        key = name.context.toUtf8() + '\x04' + key;
    const QString czech = catalogue.value(key);
    return czech.isEmpty() ? name.text : czech;
}

struct Country {
    QString name;
    QString code;
    std::vector<std::string> zones;
};

// What the reader knows while it walks the file.
struct Walk {
    // The references point at locals and members of PackageCitySource::Cities, which outlive the
    // walk. `country` is replaced at each <country>, and `stateHint` is cleared after each
    // <state>.
    const Catalogue& catalogue;
    const std::vector<ZoneCity>& zoneCities;
    std::vector<City>& cities;
    QHash<QString, QString>& countryNames;  // code -> name
    Country country;
    std::string stateHint;
};

Name ReadName(QXmlStreamReader& xml)
{
    Name name;
    // The attribute has to be taken first: readElementText moves the reader on to the element's
    // end, where the attributes are gone.
    name.context = xml.attributes().value(QLatin1String("msgctxt")).toString();
    name.text = xml.readElementText().trimmed();
    return name;
}

// One <city>: its name, coordinates and zone hint; added when it has coordinates.
void ReadCity(QXmlStreamReader& xml, Walk& walk)
{
    Name name;
    std::string hint;
    bool placed = false;
    double latitude = 0, longitude = 0;
    // Each branch must consume its child up to the end tag; otherwise the next round would step
    // into that child instead of on to its sibling. Children may come in any order, as the city is
    // judged only after the loop.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("_name") || xml.name() == QLatin1String("name")) {
            name = ReadName(xml);
        } else if (xml.name() == QLatin1String("coordinates")) {
            const QStringList parts = xml.readElementText().simplified().split(QLatin1Char(' '));
            bool okLat = false, okLon = false;
            if (parts.size() == 2) {
                latitude = parts[0].toDouble(&okLat);
                longitude = parts[1].toDouble(&okLon);
            }
            // Text such as "nan" or "inf" can parse as a number, but it fails these comparisons,
            // so no such value reaches the distance calculation.
            placed = okLat && okLon && std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180;
        } else if (xml.name() == QLatin1String("tz-hint")) {
            hint = xml.readElementText().trimmed().toStdString();
        } else {
            xml.skipCurrentElement();
        }
    }
    if (!placed || name.text.isEmpty())
        return;
    // The zone is settled in this order: the city's own hint, the state's hint, the country's only
    // zone, then the nearest principal place. It is settled now, so the state's hint and the
    // country's code and zones count only if they stand before the city in the file.
    if (hint.empty())
        hint = walk.stateHint;
    if (hint.empty())
        hint = walk.country.zones.size() == 1 ? walk.country.zones.front()
                                              : NearestZone(walk.zoneCities, walk.country.code, latitude, longitude);
    walk.cities.push_back(
        {Translated(walk.catalogue, name), name.text, walk.country.name, walk.country.code, latitude, longitude, hint});
}

void ReadTimezones(QXmlStreamReader& xml, Walk& walk)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("timezone"))
            walk.country.zones.push_back(xml.attributes().value(QLatin1String("id")).toString().toStdString());
        // Needed after a <timezone> too, because reading its attribute does not move the reader
        // past the element.
        xml.skipCurrentElement();
    }
}

// The children of a <country> or a <state>, `depth` elements deep; a state's
// own zone hint holds for its cities.
void ReadArea(QXmlStreamReader& xml, Walk& walk, bool state, int depth)
{
    // Calls itself for a <state>, with `state` set so that the state's own name, for example, does
    // not overwrite the country's.
    while (xml.readNextStartElement()) {
        const auto tag = xml.name();
        // `depth` is that of the enclosing element, so the child stands at depth + 1: with 32 the
        // child would be the 33rd level. ReadLocations draws the same line, and the check also
        // bounds the recursion.
        if (depth >= kMaxDepth) {
            // The raised error ends the reading loops of the callers as well. Cities already added
            // stay in the list, and Cities() turns the error into the problem text.
            xml.raiseError(QStringLiteral("elements nested deeper than %1").arg(kMaxDepth));
            return;
        }
        if (tag == QLatin1String("city")) {
            ReadCity(xml, walk);
        } else if (tag == QLatin1String("state")) {
            ReadArea(xml, walk, true, depth + 1);
            // Cities that follow the state directly under the country must not inherit its hint.
            walk.stateHint.clear();
        } else if (!state && tag == QLatin1String("_name")) {
            walk.country.name = Translated(walk.catalogue, ReadName(xml));
        } else if (!state && tag == QLatin1String("iso-code")) {
            walk.country.code = xml.readElementText().trimmed();
            // Stores the name read so far, so <_name> has to precede <iso-code>. AddZoneCities
            // later takes the country names from this map.
            walk.countryNames.insert(walk.country.code, walk.country.name);
        } else if (!state && tag == QLatin1String("timezones")) {
            ReadTimezones(xml, walk);
        } else if (state && tag == QLatin1String("tz-hint")) {
            walk.stateHint = xml.readElementText().trimmed().toStdString();
        } else {
            xml.skipCurrentElement();
        }
    }
}

// Walks <gweather> down to its countries, wherever they stand.
void ReadLocations(QXmlStreamReader& xml, Walk& walk)
{
    int depth = 0;
    // `depth` counts the open elements. With a country at level 3, ReadArea consumes the country's
    // end tag, so this loop never sees it and has to lower the count to 2 itself.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth > kMaxDepth) {
            xml.raiseError(QStringLiteral("elements nested deeper than %1").arg(kMaxDepth));
            return;
        }
        if (xml.name() != QLatin1String("country"))
            continue;
        // A fresh Country keeps the previous one's zones from piling up, which would defeat the
        // single-zone test in ReadCity.
        walk.country = Country();
        ReadArea(xml, walk, false, depth);
        --depth;  // ReadArea ends at the country's end
    }
}

// "America/Argentina/Buenos_Aires" -> "Buenos Aires".
QString ZonePlaceName(const std::string& id)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole id is kept.
    QString name = QString::fromStdString(id.substr(id.rfind('/') + 1));
    return name.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// The principal places of the time-zone tables that the city list lacks.
void AddZoneCities(const std::vector<ZoneCity>& zoneCities, const Catalogue& catalogue,
                   const QHash<QString, QString>& countryNames, std::vector<City>& cities)
{
    // Compared by English name because the zone ids are English: with "Prague" listed under CZ,
    // Europe/Prague adds nothing.
    std::set<std::pair<QString, QString>> known;  // (country, folded English name)
    for (const City& city : cities)
        known.emplace(city.countryCode, Folded(city.englishName));
    for (const ZoneCity& zone : zoneCities) {
        const QString english = ZonePlaceName(zone.id);
        // Only the first country counts: "CZ,SK" gives "CZ". A list without a comma is taken
        // whole.
        const QString code = QString::fromStdString(zone.countries.substr(0, zone.countries.find(',')));
        if (zone.id.find('/') == std::string::npos || known.count({code, Folded(english)}))
            continue;
        cities.push_back({Translated(catalogue, {english, {}}), english, countryNames.value(code, code), code,
                          zone.latitude, zone.longitude, zone.id});
    }
}

// Great-circle distance by the haversine formula. The squared sines make the 180th meridian
// harmless: longitudes 179 and -179 differ by 358 degrees but come out 2 degrees apart.
double DistanceKm(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double kRad = std::numbers::pi / 180.0;
    const double dLat = (lat2 - lat1) * kRad, dLon = (lon2 - lon1) * kRad;
    const double a = std::pow(std::sin(dLat / 2), 2) +
                     std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::pow(std::sin(dLon / 2), 2);
    // Rounding can lift the root slightly above 1 for opposite points, and asin would then give
    // NaN.
    return 2 * 6371.0 * std::asin(std::min(1.0, std::sqrt(a)));
}

// A single letter that NFD leaves whole.
QString PlainLetter(QChar c)
{
    // Lower-case forms suffice because Folded folds case before calling this.
    switch (c.unicode()) {
    case u'ø': return QStringLiteral("o");
    case u'ł': return QStringLiteral("l");
    case u'đ': return QStringLiteral("d");
    case u'ı': return QStringLiteral("i");
    case u'æ': return QStringLiteral("ae");
    case u'œ': return QStringLiteral("oe");
    case u'ß': return QStringLiteral("ss");
    case u'þ': return QStringLiteral("th");
    case u'ð': return QStringLiteral("d");
    default: return QString(c);
    }
}

CitySource& InstalledPackages()
{
    // Built on the first call and kept until the program ends, so the environment variables are
    // read once and the cities stay cached.
    static const std::unique_ptr<PackageCitySource> package = PackageCitySource::Installed();
    return *package;
}

}  // namespace

PackageCitySource::PackageCitySource(QString locationsFile, QString czechCatalogue, std::string zoneRoot)
    : locationsFile_(std::move(locationsFile)),
      czechCatalogue_(std::move(czechCatalogue)),
      zoneRoot_(std::move(zoneRoot))
{}

std::unique_ptr<PackageCitySource> PackageCitySource::Installed()
{
    const auto path = [](const char* variable, const QString& installed) {
        // An unset variable and an empty one both come back empty and select the installed path.
        const QString given = qEnvironmentVariable(variable);
        return given.isEmpty() ? installed : given;
    };
    return std::make_unique<PackageCitySource>(path("OMBRAVA_CITY_LIST", CityListFile()),
                                               path("OMBRAVA_CITY_CATALOGUE", CzechCityNamesFile()), DatabaseRoot());
}

const std::vector<City>& PackageCitySource::Cities()
{
    if (read_)
        return cities_;
    // Set before the reading starts, so a failed read is not tried again and later calls return
    // the same list.
    read_ = true;
    // Kept apart from problem_, which decides below whether the city list is parsed: a damaged
    // catalogue costs the translations, not the cities.
    QString catalogueProblem;
    const Catalogue catalogue = ReadCatalogue(czechCatalogue_, &catalogueProblem);
    const std::vector<ZoneCity> zoneCities = ReadCities(zoneRoot_);
    QHash<QString, QString> countryNames;
    const QByteArray bytes = ReadLimited(locationsFile_, &problem_);
    if (problem_.isEmpty()) {
        QXmlStreamReader xml(bytes);
        Walk walk{catalogue, zoneCities, cities_, countryNames, {}, {}};
        ReadLocations(xml, walk);
        if (xml.hasError())
            problem_ = locationsFile_ + QStringLiteral(": ") + xml.errorString();
    }
    if (!catalogueProblem.isEmpty())
        problem_ += (problem_.isEmpty() ? QString() : QStringLiteral("; ")) + catalogueProblem;
    // Runs even when the city list failed, so the zone places can still be offered. It has to
    // follow the walk, which fills both `cities_` and `countryNames`.
    AddZoneCities(zoneCities, catalogue, countryNames, cities_);
    return cities_;
}

seam::Slot<CitySource>& CitySourceSlot()
{
    static seam::Slot<CitySource> slot(&InstalledPackages);
    return slot;
}

QString Folded(const QString& text)
{
    QString folded;
    // Decomposing splits "ň" into "n" and a combining caron; the loop then drops the caron as a
    // non-spacing mark.
    const QString decomposed = text.normalized(QString::NormalizationForm_D).toCaseFolded();
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded += PlainLetter(c);
    return folded;
}

std::vector<City> FindCities(const std::vector<City>& cities, const QString& text, std::size_t limit)
{
    const QString wanted = Folded(text.simplified());
    // An empty text would be found at position 0 of every name and so match all cities.
    if (wanted.isEmpty())
        return {};
    // 0 whole name, 1 start of the name, 2 start of a word, 3 inside, 4 the zone id.
    const auto rank = [&wanted](const City& city) {
        int best = 5;
        // The better of the two names counts, so "prague" ranks 0 for a city shown as "Praha".
        for (const QString& name : {Folded(city.name), Folded(city.englishName)}) {
            const qsizetype at = name.indexOf(wanted);
            if (at < 0)
                continue;
            const bool wordStart = at == 0 || !name[at - 1].isLetterOrNumber();
            // For "york", "York" gets 0, "Yorktown" 1 and "New York" 2; "ork" in "York" gets 3,
            // since a letter stands before it.
            best = std::min(best, name == wanted ? 0 : at == 0 ? 1 : wordStart ? 2 : 3);
        }
        // A zone id is looked for only when the text is one ("Europe/", "america/new").
        if (best == 5 && wanted.contains(QLatin1Char('/')) &&
            Folded(QString::fromStdString(city.zone)).contains(wanted))
            best = 4;
        return best;
    };
    // Holds pointers into `cities`, so only the results within `limit` are copied.
    std::vector<std::pair<int, const City*>> found;
    for (const City& city : cities)
        if (const int r = rank(city); r < 5)
            found.emplace_back(r, &city);
    // Equal ranks are ordered by displayed name under the current locale; the stable sort leaves
    // full ties in the order of the list.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->name.localeAwareCompare(b.second->name) < 0;
    });
    std::vector<City> result;
    for (std::size_t i = 0; i < found.size() && i < limit; ++i)
        result.push_back(*found[i].second);
    return result;
}

std::string NearestZone(const std::vector<ZoneCity>& zoneCities, const QString& countryCode, double latitude,
                        double longitude)
{
    const std::string code = countryCode.toStdString();
    const auto serves = [&code](const ZoneCity& zone) {
        // Commas at both ends make only whole codes match: ",CZ,SK," contains ",SK,". An empty
        // country code matches no zone.
        const std::string list = "," + zone.countries + ",";
        return !code.empty() && list.find("," + code + ",") != std::string::npos;
    };
    // True when no zone serves the country; the loop then lets every zone compete.
    const bool any = std::none_of(zoneCities.begin(), zoneCities.end(), serves);
    const ZoneCity* nearest = nullptr;
    double best = 0;
    for (const ZoneCity& zone : zoneCities) {
        if (!any && !serves(zone))
            continue;
        const double d = DistanceKm(latitude, longitude, zone.latitude, zone.longitude);
        // The first candidate is taken whatever its distance, as `best` starts at 0 and means
        // nothing yet. On equal distances the earlier zone stays.
        if (!nearest || d < best) {
            nearest = &zone;
            best = d;
        }
    }
    return nearest ? nearest->id : std::string();
}

}  // namespace zones
