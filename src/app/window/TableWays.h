// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The ways to the tables beside the double clicks on the frame: Ctrl+T and the
// frame's context menu for the day's full table, Ctrl+R for the last month
// again, and each month button's context menu for a month as PDF or as
// UTF-8 text; the month runs behind them, the year's with a progress bar.

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "app/tables/TableToShow.h"

class QWidget;
class TForm2;

namespace app {

// Adds the shortcuts, context menus and the frame's hint to the form, and
// shows the day's table when the form has made it (TForm2::DayTableMade).
void BindTableWays(TForm2& form);

// The day that "t2.txt" is a table of, as the form shows it.
TableToShow CurrentTableToShow(TForm2& form);

// One day file that a month run made: its name, its day key and the lines
// it holds once final (as the run made them, without their CR LF).
struct MadeDay {
    std::string fileName;  // "0103.txt"
    std::string dayKey;    // "1.3."
    std::vector<std::string> lines;
};

// Called between two days of a run with the days made so far and the days
// of the whole run; false cancels the run before the next day.
using RunProgress = std::function<bool(int done, int total)>;

// Called with each day file once it is final, in the order of the run: at
// once after it is made, or, from a summer-time day on, when its month's
// corrections are done.
using DayReady = std::function<void(const MadeDay& day)>;

// Runs the month batch of `months` (0 = January) one after the other, as
// their buttons do, and lists the day files made. A cancelled run stops
// between two days, after the summer-time corrections of its month, and
// lists only the days that are complete. `complete` tells whether every day
// of every month was made.
struct MonthRuns {
    std::vector<MadeDay> days;
    bool complete = false;
};
MonthRuns RunMonths(TForm2& form, const std::vector<int>& months, const RunProgress& progress = {},
                    const DayReady& ready = {});

// RunMonths with the PDF of its days painted on a second thread while the
// run goes on, from the lines the run hands on (the day files are not read
// again), written to `path` when every day was made (false, after a
// message, when it cannot be); a run that does not complete leaves no PDF.
struct PdfRun {
    MonthRuns runs;
    bool written = false;
};
PdfRun RunMonthsToPdf(TForm2& form, const std::vector<int>& months, const QString& path, const QString& title,
                      const RunProgress& progress = {});

// Writes the UTF-8 copies of the days into `folder`, named by the ISO date
// with the year of Edit2 ("2026-03-28.txt"); false (after a message) when
// one cannot be written.
bool WriteUtf8Copies(const std::vector<MadeDay>& days, const std::string& yearText, const QString& folder);

// Writes one PDF of the days, read from their stored day files, to `path`;
// false (after a message) when it cannot be written.
bool WriteDaysPdf(const std::vector<MadeDay>& days, const QString& path, const QString& title);

// The menu actions: a month (0 = January) as PDF or as UTF-8 copies, the year
// as PDF with a progress bar that Esc cancels. Each asks the table opener
// where to write.
void MonthToPdf(TForm2& form, int month, QWidget* parent);
void MonthToText(TForm2& form, int month, QWidget* parent);
void YearToPdf(TForm2& form, QWidget* parent);

}  // namespace app
