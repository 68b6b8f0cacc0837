// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TimeZones.h"

#include "ZoneData.h"
#include "ZoneRules.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>
#include <map>

namespace zones {

namespace {

// One coordinate of ISO 6709 as the tables write it: a sign, then degrees in
// `degreeDigits` digits, minutes and optionally seconds (+5005, -0740023).
std::optional<double> Coordinate(const QByteArray& text, int degreeDigits)
{
    const int digits = int(text.size()) - 1;
    if (digits != degreeDigits + 2 && digits != degreeDigits + 4)
        return std::nullopt;
    if (text[0] != '+' && text[0] != '-')
        return std::nullopt;
    for (int i = 1; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    const double degrees = text.mid(1, degreeDigits).toInt();
    const double minutes = text.mid(1 + degreeDigits, 2).toInt();
    const double seconds = digits == degreeDigits + 4 ? text.mid(3 + degreeDigits, 2).toInt() : 0;
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return text[0] == '-' ? -value : value;
}

// The rows of one table; empty when it cannot be read.
std::vector<ZoneCity> ReadTable(const QString& path)
{
    std::vector<ZoneCity> cities;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cities;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> columns = line.split('\t');
        if (columns.size() < 3)
            continue;
        const QByteArray& position = columns[1];
        // The longitude starts at the second sign.
        qsizetype split = 1;
        while (split < position.size() && position[split] != '+' && position[split] != '-')
            ++split;
        const std::optional<double> latitude = Coordinate(position.left(split), 2);
        const std::optional<double> longitude = Coordinate(position.mid(split), 3);
        if (!latitude || !longitude)
            continue;
        cities.push_back({columns[2].trimmed().toStdString(), *latitude, *longitude,
                          columns.size() > 3 ? columns[3].trimmed().toStdString() : std::string(),
                          columns[0].trimmed().toStdString()});
    }
    return cities;
}

QDate ChangeDate(int year, const ClockChange& change) { return QDate(year, change.month, change.day); }

// The zone of `id` in the rules; nothing when there is none.
std::unique_ptr<ZoneRules> ZoneOf(const std::string& id)
{
    const QByteArray zoneId = QByteArray::fromStdString(id);
    // A zone is a file of the rules folder that Qt reads (links such as
    // Etc/UTC and US/Eastern included, which QTimeZone::isTimeZoneIdAvailable
    // does not know); QTimeZone alone would also take a name such as "Foo"
    // for a POSIX rule of UTC.
    if (zoneId.isEmpty() || zoneId.contains("..") ||
        !QFileInfo(QString::fromStdString(ZoneRulesRoot()) + QLatin1Char('/') + QString::fromLatin1(zoneId)).isFile())
        return nullptr;
    return LoadZoneRules(id);
}

// Seconds since 1.1.1970 of midnight starting 1 January of `year`, on the
// wall clock.
std::int64_t NewYearLocal(int year) { return QDate(year, 1, 1).startOfDay(Qt::UTC).toSecsSinceEpoch(); }

// 1.1.1970 as a day number of a DateStamp.
constexpr std::int64_t UnixEpochDay = 25569;

}  // namespace

std::string DatabaseRoot() { return ZoneTablesRoot(); }

std::vector<ZoneCity> ReadCities(const std::string& root)
{
    const QString folder = QString::fromStdString(root) + QLatin1Char('/');
    std::map<std::string, ZoneCity> byId;
    for (const ZoneCity& city : ReadTable(folder + QStringLiteral("zone1970.tab")))
        byId.emplace(city.id, city);
    for (const ZoneCity& city : ReadTable(folder + QStringLiteral("zone.tab")))
        byId.emplace(city.id, city);  // keeps the zone1970.tab row of a zone in both
    std::vector<ZoneCity> cities;
    cities.reserve(byId.size());
    for (auto& [id, city] : byId)
        cities.push_back(std::move(city));
    return cities;
}

std::optional<ZoneCity> FindCity(const std::string& root, const std::string& id)
{
    for (ZoneCity& city : ReadCities(root))
        if (city.id == id)
            return std::move(city);
    return std::nullopt;
}

YearRules RulesFor(const std::string& id, int year)
{
    YearRules rules;
    const std::unique_ptr<ZoneRules> zone = ZoneOf(id);
    if (!zone)
        return rules;
    rules.known = true;
    const std::int64_t from = zone->UtcOf(NewYearLocal(year));
    const std::int64_t to = zone->UtcOf(NewYearLocal(year + 1));
    int offset = zone->OffsetAt(from);
    rules.winterOffsetSeconds = offset;
    for (const ZoneTransition& t : zone->Between(from, to)) {
        // Only a change of the offset moves the clocks; the rules also record
        // changes of a zone's name or of its summer-time flag alone.
        if (t.offsetSeconds == offset)
            continue;
        const QDate local = QDateTime::fromSecsSinceEpoch(t.atUtc + offset, Qt::UTC).date();
        if (local.year() == year)
            rules.changes.push_back({local.month(), local.day(), local.dayOfWeek(), t.offsetSeconds - offset});
        offset = t.offsetSeconds;
        rules.winterOffsetSeconds = std::min(rules.winterOffsetSeconds, offset);
    }
    return rules;
}

SummerDays SummerDaysOf(const YearRules& rules, int year)
{
    SummerDays days;
    if (rules.changes.empty())
        return days;
    const bool twoByOneHour = rules.changes.size() == 2 && std::abs(rules.changes[0].shiftSeconds) == 3600 &&
                              rules.changes[1].shiftSeconds == -rules.changes[0].shiftSeconds;
    if (!twoByOneHour) {
        days.kind = SummerDays::Kind::Irregular;
        return days;
    }
    const bool forwardFirst = rules.changes[0].shiftSeconds > 0;
    const ClockChange& forward = rules.changes[forwardFirst ? 0 : 1];
    const ClockChange& back = rules.changes[forwardFirst ? 1 : 0];
    const QDate start = ChangeDate(year, forward).addDays(-1);
    const QDate end = ChangeDate(year, back).addDays(-1);
    // A change on 1 January belongs to the night of the year before.
    if (start.year() != year || end.year() != year) {
        days.kind = SummerDays::Kind::Irregular;
        return days;
    }
    days.kind = forwardFirst ? SummerDays::Kind::InYear : SummerDays::Kind::SpansNewYear;
    days.startDay = start.day();
    days.startMonth = start.month();
    days.startWeekday = start.dayOfWeek();
    days.endDay = end.day();
    days.endMonth = end.month();
    days.endWeekday = end.dayOfWeek();
    return days;
}

SummerChanges SummerChangesOf(const std::string& id, int fromYear, int toYear)
{
    SummerChanges result;
    const std::unique_ptr<ZoneRules> zone = ZoneOf(id);
    if (!zone)
        return result;
    result.known = true;
    const std::int64_t from = zone->UtcOf(NewYearLocal(fromYear));
    const std::int64_t to = zone->UtcOf(NewYearLocal(toYear + 1));
    result.summerMinutesBefore = zone->SummerOffsetAt(from) / 60;
    int summer = result.summerMinutesBefore;
    for (const ZoneTransition& t : zone->Between(from, to)) {
        const int minutes = (t.offsetSeconds - t.standardOffsetSeconds) / 60;
        if (minutes == summer)
            continue;
        const std::int64_t standardSeconds = t.atUtc + t.standardOffsetSeconds;
        result.changes.push_back({UnixEpochDay * 1440 + standardSeconds / 60, minutes});
        summer = minutes;
    }
    return result;
}

std::string DayKey(int day, int month) { return std::to_string(day) + "." + std::to_string(month) + "."; }

namespace {

class QtSystemZone : public SystemZoneSource {
public:
    std::string ZoneId() override { return QTimeZone::systemTimeZoneId().toStdString(); }
};

// The source in use; the system's own until a guard puts another in.
SystemZoneSource& QtZoneOfTheSystem()
{
    static QtSystemZone system;
    return system;
}

}  // namespace

seam::Slot<SystemZoneSource>& SystemZoneSlot()
{
    static seam::Slot<SystemZoneSource> slot(&QtZoneOfTheSystem);
    return slot;
}

std::string SystemZoneId() { return (*SystemZoneSlot()).ZoneId(); }

}  // namespace zones
