// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What can be made from the stored tables besides the stored files: UTF-8
// copies, CSV, and the printed or PDF pages of one day or of many. The
// stored files themselves (Windows-1250) are never changed here.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "app/DayPicture.h"

class QDate;
class QLocale;
class QPageSize;
class QPagedPaintDevice;

namespace app {

struct TableToShow;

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

// Minute rows as CSV (UTF-8, CR LF): a header "čas,tatva,planeta", then one
// line per row with the time, the tattva and the planet ("7:05,Akaša,Slunce").
QByteArray CsvRows(const std::vector<std::string>& rows);

// The ISO date of a day key and year ("14.12.", "2025" -> "2025-12-14");
// empty when they make no date.
QString IsoDayName(const std::string& dayKey, const std::string& yearText);

// The weekday and the date as a heading shows them: "Neděle 14.12.2025".
QString WeekdayTitle(const QDate& date);

// Writes `bytes` to `path` whole, replacing it in one step; false on failure.
bool WriteWhole(const QString& path, const QByteArray& bytes);

// Writes the UTF-8 copy of the day's full table into the user's cache folder
// (never the working folder) and returns its absolute path; on failure shows
// a message and returns an empty path.
QString WriteEditorCopy(const TableToShow& day);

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

// A stored day file (its header and change rows) as a printed day.
PrintedDay PrintedDayFile(const std::string& fileName, const QString& place);

// Lays the days out on pages of `device`, a new page for each day: the
// heading, then the rows in a fixed-width font, in two columns when they fit
// the page. False when nothing can be painted on the device.
bool PaintDays(QPagedPaintDevice& device, const std::vector<PrintedDay>& days);

// The paper of a locale: Letter where it measures in inches, else A4.
QPageSize PageSizeFor(const QLocale& locale);

// Writes the days into a PDF at `path` on the paper of the default locale
// (QLocale()), its text selectable and its fonts embedded; false when the
// file cannot be written.
bool WritePdf(const QString& path, const std::vector<PrintedDay>& days, const QString& title);

}  // namespace app
