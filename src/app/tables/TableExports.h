// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What can be made from the stored tables besides the stored files: the
// editor's UTF-8 copy, the files written whole, and the printed or PDF pages
// of one day or of many (the rows themselves: rows/DayRows.h). The stored
// files (Windows-1250) are never changed here.

#include <QString>
#include <QStringList>
#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

#include "app/tables/TableToShow.h"
#include "app/views/DayPicture.h"
#include "rows/DayRows.h"

class QDate;
class QLocale;
class QPageSize;
class QPagedPaintDevice;

namespace app {

// Writes `bytes` to `path` whole, beside it first and then in its place in
// one step, flushed to the disk (WriteReplacing); false on failure, with the
// old file as it was. A folder, device, FIFO or socket at `path` is refused.
bool WriteWhole(const QString& path, const QByteArray& bytes);

// What stands at `path` when it is no file that may be read or replaced, in
// Czech words ("je zařízení, ne obyčejný soubor"); empty otherwise.
QString RefusedKind(const QString& path);

// The message for a file that was not written: "Soubor nelze zapsat: PATH",
// with what stands there when it is no regular file.
QString NotWrittenText(const QString& path);

// Writes the UTF-8 copy of the day's full table into the user's cache folder
// (never the working folder) and returns its absolute path; on failure shows
// a message and returns an empty path.
QString WriteEditorCopy(const TableToShow& day);

// Lays the days out on pages of `device`, a new page for each day: the
// heading, then the rows in a fixed-width font, in two columns when they fit
// the page. False when nothing can be painted on the device.
bool PaintDays(QPagedPaintDevice& device, const std::vector<rows::PrintedDay>& days);

// How the day picture is drawn on a printed page, as plain values a painting
// thread can take: its colours on white paper, its font (QFont::toString)
// and its size in pixels before it is scaled to the page's width.
struct PrintedPictureLook {
    DayPictureColours colours;
    QString font;
    QSize size;
};

// The look of the printed day picture, taken from the picture as the window
// shows it; GUI thread only.
PrintedPictureLook PrintedLook();

// The paper of a locale: Letter where it measures in inches, else A4.
QPageSize PageSizeFor(const QLocale& locale);

// Writes the days into a PDF at `path` on the paper of the default locale
// (QLocale()), its text selectable and its fonts embedded; false when the
// file cannot be written. Painted where the program paints its PDFs
// (app/tables/PdfPainting.h), the GUI thread waiting.
bool WritePdf(const QString& path, const std::vector<rows::PrintedDay>& days, const QString& title);

// A PDF of day files painted where the program paints its PDFs (on the
// painting thread of PdfPainting.h) while the GUI thread goes on making the
// next day files: the lines of each day added (as its stored day file holds
// them, handed over in memory) are painted there in the order added, and the
// file is written only by Finish. Made, fed and finished in the GUI thread;
// ended unfinished, it leaves no file.
class PdfBeside {
public:
    // Starts the document where the pages are painted; `place` heads every page.
    PdfBeside(QString title, QString place);
    ~PdfBeside();
    PdfBeside(const PdfBeside&) = delete;
    PdfBeside& operator=(const PdfBeside&) = delete;

    // Queues the lines of a finished day file for its page.
    void Add(std::vector<std::string> lines);
    // Waits for the pages queued, then writes the PDF to `path` whole; false
    // when it cannot be painted or written.
    bool Finish(const QString& path);
    // Stops the painting and drops what was painted; no file is written.
    void Cancel();

private:
    struct Document;
    // Ends the document where it is painted and waits for its bytes.
    void Stop(bool cancel);

    // Shared with the jobs posted; the writer, its painter and their fonts
    // are made and ended by them, where the pages are painted.
    std::shared_ptr<Document> document_;
    bool stopped_ = false;
    QByteArray bytes_;  // the finished PDF, once stopped
};

}  // namespace app
