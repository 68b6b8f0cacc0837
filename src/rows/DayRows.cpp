// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rows/DayRows.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <optional>
#include <string_view>

#include "rows/DayNames.h"
#include "state/DayFiles.h"
#include "state/RowCells.h"
#include "state/Rulers.h"
#include "text/Cp1250.h"
#include "text/FileSystem.h"
#include "text/TextFile.h"

namespace rows {

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kDayHours = 12;

QString Decoded(std::string_view cp1250) { return QString::fromStdString(ToUtf8(cp1250)); }

// A label cell without its padding and its colon: "Akaša:    " -> "Akaša".
QString CellName(const std::string& row, std::size_t at, std::size_t width)
{
    if (row.size() <= at)
        return {};
    QString cell = Decoded(std::string_view(row).substr(at, width)).trimmed();
    if (cell.endsWith(QLatin1Char(':')))
        cell.chop(1);
    return cell;
}

// The bytes of the regular file at a native path; empty when it cannot be
// read (a FIFO or a device is never waited on).
QByteArray RegularFileBytes(const QString& path)
{
    std::string bytes;
    if (ReadRegularFile(QFile::encodeName(path).toStdString(), bytes) != 0)
        return {};
    return QByteArray::fromStdString(bytes);
}

QString NativeName(const std::string& fileName) { return QString::fromStdString(NativePath(fileName)); }

// Minutes after midnight of the minute key at the end of a row; -1 when the
// row holds none.
int RowClock(const std::string& row)
{
    if (row.size() <= MinuteKeyAt)
        return -1;
    const QStringList parts = QString::fromLatin1(row.substr(MinuteKeyAt)).split(QLatin1Char(':'));
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts.value(0).toInt(&hourOk);
    const int minute = parts.value(1).toInt(&minuteOk);
    return parts.size() == 2 && hourOk && minuteOk ? hour * 60 + minute : -1;
}

}  // namespace

std::vector<std::string> ReadCp1250Lines(const std::string& fileName)
{
    const QByteArray bytes = RegularFileBytes(NativeName(fileName));
    std::vector<std::string> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.emplace_back(bytes.constData() + start, static_cast<std::size_t>(stop - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> ChangeRows(const std::vector<std::string>& rows)
{
    // The packer keeps what the compression of a day file keeps; its three
    // header lines and the dropped fourth are left out again here.
    DayFilePacker packer;
    for (int i = 0; i < 4; ++i)
        packer.Add("");
    for (const std::string& row : rows)
        packer.Add(row);
    std::vector<std::string> kept = packer.Lines();
    kept.erase(kept.begin(), kept.begin() + std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(kept.size())));
    return kept;
}

QByteArray DecodedLines(const std::vector<std::string>& lines)
{
    QByteArray out;
    for (const std::string& line : lines) {
        out += ToUtf8(line);
        out += "\r\n";
    }
    return out;
}

QByteArray DecodedFile(const std::string& fileName)
{
    const QByteArray bytes = RegularFileBytes(NativeName(fileName));
    return QByteArray::fromStdString(
        ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

QString IsoDayName(const std::string& dayKey, const std::string& yearText)
{
    const QDate date = QDate::fromString(Decoded(dayKey) + Decoded(yearText), QStringLiteral("d.M.yyyy"));
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QByteArray CsvRows(const QDate& day, const std::vector<std::string>& changeRows)
{
    QByteArray out = QStringLiteral("datum,čas,tatva,planeta\r\n").toUtf8();
    QDate date = day;
    int before = -1;
    for (const std::string& row : changeRows) {
        // Past midnight the clock starts again: a row half a day earlier
        // than the one before is on the next day. (The hour that the clock
        // repeats at the end of summer time goes back by less.)
        const int clock = RowClock(row);
        if (clock >= 0 && before >= 0 && before - clock > kMinutesPerDay / 2)
            date = date.addDays(1);
        if (clock >= 0)
            before = clock;
        const QString time = row.size() > MinuteKeyAt ? Decoded(std::string_view(row).substr(MinuteKeyAt)) : QString();
        out += (date.toString(Qt::ISODate) + QLatin1Char(',') + time + QLatin1Char(',') +
                CellName(row, TattvaLabelAt, TattvaLabelWidth) + QLatin1Char(',') +
                CellName(row, PlanetCellAt, PlanetCellWidth))
                   .toUtf8();
        out += "\r\n";
    }
    return out;
}

TableDay PictureOfRows(const std::vector<std::string>& rows)
{
    TableDay day;
    int start = -1;
    int last = 0;
    for (const std::string& row : rows) {
        const int clock = RowClock(row);
        // The tattva cell begins with the day's ruler; the planet cell is its label.
        const std::optional<Tattva> tattva = TattvaOfCell(row);
        const std::optional<Planet> planet = PlanetOfCell(row.size() > PlanetCellAt ? row.substr(PlanetCellAt) : "");
        if (clock < 0 || !tattva || !planet)
            continue;
        if (start < 0) {
            start = clock;
            day.startClock = clock;
        }
        // Time order is the rows' order, also where a clock change moved them.
        last = std::max(last, ((clock - start) % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay);
        if (day.tattvas.empty() || day.tattvas.back().tattva != *tattva)
            day.tattvas.push_back({last, *tattva});
        if (day.hours.empty() || day.hours.back().planet != *planet) {
            const int index = static_cast<int>(day.hours.size());
            day.hours.push_back({last, *planet, index % kDayHours + 1, index >= kDayHours});
            if (index == kDayHours)
                day.sunset = last;
        }
    }
    return day;
}

PrintedDay PrintedDayOf(const std::vector<std::string>& lines, const QString& place)
{
    PrintedDay day;
    day.place = place;
    QString date = lines.empty() ? QString() : Decoded(lines[0]);
    date.remove(QStringLiteral("Datum dne: "));
    const QDate parsed = QDate::fromString(date, QStringLiteral("d.M.yyyy"));
    day.title = parsed.isValid() ? WeekdayTitle(parsed) : date;
    day.ruler = lines.size() > 1 ? Decoded(lines[1]) : QString();
    for (std::size_t i = 3; i < lines.size(); ++i)
        day.rows.push_back(Decoded(lines[i]));
    if (lines.size() > 3)
        day.picture = PictureOfRows(std::vector<std::string>(lines.begin() + 3, lines.end()));
    return day;
}

PrintedDay PrintedDayFile(const std::string& fileName, const QString& place)
{
    return PrintedDayOf(ReadCp1250Lines(fileName), place);
}

}  // namespace rows
