// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice/Exchange.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <array>
#include <charconv>
#include <sstream>

#include "text/Cp1250.h"

namespace practice {

namespace {

// Turns practice sessions into CSV and JSON text and reads such a CSV back. Fields makes one text
// per column; SessionsCsv joins them with commas, while SessionsJson takes the names and the start
// from them and writes the rest as JSON numbers and booleans. ReadSessionsCsv goes the other way,
// each line passing through SplitLine and SessionOf, and stops at the first bad one. The order of
// kColumns ties both directions together: Fields, the number list in SessionsJson and the indexes
// in SessionOf all rely on it.
constexpr std::array<const char*, 14> kColumns = {"zacatek", "delka_s", "pauzy_s",          "dechy", "nadech",
                                                  "zadrz",   "vydech",  "zadrz_po_vydechu", "konec", "zvuk",
                                                  "tattva",  "planeta", "hodina",           "noc"};

std::string TattvaText(const Session& s) { return s.tattva ? ToUtf8(TattvaName(*s.tattva)) : std::string(); }
std::string PlanetText(const Session& s) { return s.planet ? ToUtf8(PlanetName(*s.planet)) : std::string(); }

std::vector<std::string> Fields(const Session& s)
{
    const auto n = [](int v) { return std::to_string(v); };
    // One entry per column, in the order of kColumns. The hour and night columns stay empty
    // without a planet, and SessionOf insists on that when reading.
    return {StartText(s),
            n(s.seconds),
            n(s.pausedSeconds),
            n(s.breaths),
            n(s.inhale),
            n(s.hold),
            n(s.exhale),
            n(s.rest),
            EndingKey(s.ending),
            n(s.sound ? 1 : 0),
            TattvaText(s),
            PlanetText(s),
            s.planet ? n(s.hourNumber) : std::string(),
            s.planet ? n(s.night ? 1 : 0) : std::string()};
}

std::vector<std::string> SplitLine(const std::string& line)
{
    // Starts with one empty field, so n commas always give n + 1 fields: "a,,b" gives "a", "" and
    // "b". Quotes have no special meaning here.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::optional<int> Number(const std::string& text, int low, int high)
{
    int v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be a number within low to high: with 0 to 999, "12" passes, while "",
    // "12x", " 12" and "1000" give nullopt.
    if (error != std::errc() || end != text.data() + text.size() || v < low || v > high)
        return std::nullopt;
    return v;
}

// The tattva or planet named `text` into `kind` (nothing for an empty text);
// false when no name is `text`.
template <typename Kind, int Count, typename Name>
bool KindOf(const std::string& text, Name name, std::optional<Kind>& kind)
{
    kind.reset();
    if (text.empty())
        return true;
    // Names are compared in UTF-8, through the same conversion that TattvaText and PlanetText use
    // for writing, so a written name is found again.
    for (int i = 0; i < Count; ++i)
        if (ToUtf8(name(static_cast<Kind>(i))) == text) {
            kind = static_cast<Kind>(i);
            return true;
        }
    return false;
}

std::optional<Session> SessionOf(const std::vector<std::string>& f)
{
    // The count is checked first because the fixed indexes below, up to f[13], would otherwise
    // read past the end of a short line.
    if (f.size() != kColumns.size())
        return std::nullopt;
    Session s;
    const auto start = ParseStartText(f[0]);
    const auto seconds = Number(f[1], 0, 1 << 30), paused = Number(f[2], 0, 1 << 30),
               breaths = Number(f[3], 0, 1 << 30);
    const auto inhale = Number(f[4], 0, 999), hold = Number(f[5], 0, 999), exhale = Number(f[6], 0, 999),
               rest = Number(f[7], 0, 999), sound = Number(f[9], 0, 1);
    const auto ending = EndingOfKey(f[8]);
    // One bad field refuses the whole line. KindOf writes straight into s, which does no harm
    // since s is dropped on refusal.
    if (!start || !seconds || !paused || !breaths || !inhale || !hold || !exhale || !rest || !sound || !ending ||
        !KindOf<Tattva, TattvaKinds>(f[10], TattvaName, s.tattva) ||
        !KindOf<Planet, PlanetKinds>(f[11], PlanetName, s.planet))
        return std::nullopt;
    s.localStart = start->first;
    s.offsetMinutes = start->second;
    s.seconds = *seconds;
    s.pausedSeconds = *paused;
    s.breaths = *breaths;
    s.inhale = *inhale;
    s.hold = *hold;
    s.exhale = *exhale;
    s.rest = *rest;
    s.ending = *ending;
    s.sound = *sound == 1;
    // The last two columns depend on the planet: with one, an hour of 1 to 12 and a night of 0 or
    // 1 are required; without one, both must be empty.
    if (s.planet) {
        const auto hour = Number(f[12], 1, 12), night = Number(f[13], 0, 1);
        if (!hour || !night)
            return std::nullopt;
        s.hourNumber = *hour;
        s.night = *night == 1;
    } else if (!f[12].empty() || !f[13].empty()) {
        return std::nullopt;
    }
    return s;
}

}  // namespace

std::string SessionsCsv(const std::vector<Session>& sessions)
{
    std::string out;
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        out += (i ? "," : "") + std::string(kColumns[i]);
    out += "\r\n";
    for (const Session& s : sessions) {
        const std::vector<std::string> fields = Fields(s);
        for (std::size_t i = 0; i < fields.size(); ++i)
            out += (i ? "," : "") + fields[i];
        out += "\r\n";
    }
    return out;
}

std::string SessionsJson(const std::vector<Session>& sessions)
{
    QJsonArray all;
    for (const Session& s : sessions) {
        const std::vector<std::string> fields = Fields(s);
        QJsonObject o;
        o.insert(QLatin1String(kColumns[0]), QString::fromStdString(fields[0]));
        // Must keep the order of kColumns from its second entry on, as the loop pairs numbers[i]
        // with kColumns[i + 1]: the first is "delka_s", the seventh "zadrz_po_vydechu".
        const std::array numbers = {s.seconds, s.pausedSeconds, s.breaths, s.inhale, s.hold, s.exhale, s.rest};
        for (std::size_t i = 0; i < numbers.size(); ++i)
            o.insert(QLatin1String(kColumns[i + 1]), numbers[i]);
        o.insert(QLatin1String("konec"), QLatin1String(EndingKey(s.ending)));
        o.insert(QLatin1String("zvuk"), s.sound);
        // A session without a tattva or planet gets JSON null here, where the CSV has an empty
        // field; the keys are there either way.
        o.insert(QLatin1String("tattva"), s.tattva ? QJsonValue(QString::fromStdString(fields[10])) : QJsonValue());
        o.insert(QLatin1String("planeta"), s.planet ? QJsonValue(QString::fromStdString(fields[11])) : QJsonValue());
        o.insert(QLatin1String("hodina"), s.planet ? QJsonValue(s.hourNumber) : QJsonValue());
        o.insert(QLatin1String("noc"), s.planet ? QJsonValue(s.night) : QJsonValue());
        all.append(o);
    }
    return QJsonDocument(all).toJson(QJsonDocument::Indented).toStdString();
}

CsvRead ReadSessionsCsv(const std::string& csv)
{
    CsvRead read;
    std::istringstream in(csv);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts the header and blank lines too, so the number in the failure sentence is the line
        // an editor shows: after a header, one session and a blank line, a bad line is 4.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only the first line can be a header. Without one, that line is read as a session like
        // the others.
        if (number == 1 && line.rfind("zacatek,", 0) == 0)
            continue;  // the header
        if (line.empty())
            continue;
        const std::optional<Session> s = SessionOf(SplitLine(line));
        if (!s) {
            // The sessions read before the bad line stay in the result, so a caller has to look at
            // the failure text before using them.
            read.failure = "Řádek " + std::to_string(number) + " není záznam cvičení.";
            return read;
        }
        read.sessions.push_back(*s);
    }
    return read;
}

}  // namespace practice
