// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The minute rows of a day's table and of its stored day file: read from
// the file, reduced to the rows at which something changes, decoded, as CSV,
// as the day picture and as a printed day. Windows-1250 rows in, Qt texts
// out; no widget. The table window, its exports and the month PDFs share it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "rows/TableDay.h"

class QDate;

namespace rows {

// The lines of a Windows-1250 text file without their CR LF; empty when the
// file cannot be read.
std::vector<std::string> ReadCp1250Lines(const std::string& fileName);

// The rows of a full-day table that its stored day file keeps: the first
// row and every row at which the tattva or the planetary hour changes.
std::vector<std::string> ChangeRows(const std::vector<std::string>& rows);

// Windows-1250 lines decoded, each ended by CR LF, as UTF-8 bytes.
QByteArray DecodedLines(const std::vector<std::string>& lines);

// A Windows-1250 file decoded whole, its line ends kept, as UTF-8 bytes;
// empty when it cannot be read.
QByteArray DecodedFile(const std::string& fileName);

// The change rows of the table of `day` (its first row at the sunrise) as
// CSV (UTF-8, CR LF): a header "datum,čas,tatva,planeta", then one line per
// change with the ISO 8601 date it falls on (past midnight the next day's),
// the time, the tattva and the planet ("2025-12-14,7:05,Akaša,Slunce").
QByteArray CsvRows(const QDate& day, const std::vector<std::string>& changeRows);

// The ISO date of a day key and year ("14.12.", "2025" -> "2025-12-14");
// empty when they make no date.
QString IsoDayName(const std::string& dayKey, const std::string& yearText);

// The day picture of minute rows (Windows-1250, the first at the sunrise):
// the tattvas and the planetary hours from their change rows, the first
// twelve hours the day's and the sunset where the thirteenth begins.
TableDay PictureOfRows(const std::vector<std::string>& rows);

// One day as a printed page shows it.
struct PrintedDay {
    QString title;     // "Neděle 14.12.2025"
    QString place;     // "Praha · almanach 2024"
    QString ruler;     // "Neděle, planeta: Slunce, tatva:_Tejas"
    TableDay picture;  // drawn small under the heading
    QStringList rows;
};

// The lines of a stored day file (its header and change rows) as a printed day.
PrintedDay PrintedDayOf(const std::vector<std::string>& lines, const QString& place);

// A stored day file as a printed day: PrintedDayOf its lines.
PrintedDay PrintedDayFile(const std::string& fileName, const QString& place);

}  // namespace rows
