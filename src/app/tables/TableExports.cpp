// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/tables/TableExports.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QGlyphRun>
#include <QPalette>
#include <QRawFont>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <utility>

#include "app/tables/PdfPainting.h"
#include "app/tables/TableToShow.h"
#include "platform/QtText.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"
#include "text/FileSystem.h"
#include "text/TextFile.h"

namespace app {

namespace {

// Lays the days out page by page with one painter: a heading, then the rows
// in a fixed-width face, in two columns when they fit one page, else running
// on over pages in one column.
class DayPainter {
public:
    DayPainter(QPagedPaintDevice& device, PrintedPictureLook look)
        : device_(device),
          painter_(&device),
          page_(device.pageLayout().paintRectPixels(device.logicalDpiX())),
          look_(std::move(look))
    {
        title_.setBold(true);
        title_.setPointSizeF(14);
        text_.setPointSizeF(10);
        rows_.setStyleHint(QFont::Monospace);
        rows_.setPointSizeF(9.5);
        rowFont_ = QRawFont::fromFont(QFont(rows_, &device_));
        const QList<quint32> zero = rowFont_.glyphIndexesForString(QStringLiteral("0"));
        advance_ = zero.isEmpty() ? 0 : rowFont_.advancesForGlyphIndexes(zero).value(0).x();
        ascent_ = std::round(QFontMetricsF(rows_, &device_).ascent());
        lineStep_ = std::round(QFontMetricsF(rows_, &device_).lineSpacing());
        pictureFont_.fromString(look_.font);
    }

    bool Active() const { return painter_.isActive(); }

    // The day picture across the page's width, small.
    void Picture(const rows::TableDay& day)
    {
        if (day.tattvas.empty() || look_.size.isEmpty())
            return;
        const double scale = page_.width() / static_cast<double>(look_.size.width());
        painter_.save();
        painter_.translate(0, y_);
        painter_.scale(scale, scale);
        PaintDayPicture(painter_, day, look_.size, look_.colours, pictureFont_);
        painter_.restore();
        y_ += look_.size.height() * scale + QFontMetricsF(text_, &device_).height() / 2;
    }

    void Paint(const rows::PrintedDay& day, bool first)
    {
        if (!first)
            device_.newPage();
        y_ = 0;
        Line(title_, day.title, 0);
        Line(text_, day.place, 0);
        Line(text_, day.ruler, 0);
        y_ += QFontMetricsF(text_, &device_).height() / 2;
        Picture(day.picture);
        const auto perColumn = static_cast<qsizetype>((page_.height() - y_) / lineStep_);
        if (day.rows.size() <= 2 * perColumn) {
            const qsizetype half = (day.rows.size() + 1) / 2;
            Block(day.rows.mid(0, half), 0);
            Block(day.rows.mid(half), page_.width() * kSecondColumn);
            return;
        }
        for (qsizetype from = 0; from < day.rows.size();) {
            const auto fit = std::max<qsizetype>(1, static_cast<qsizetype>((page_.height() - y_) / lineStep_));
            Block(day.rows.mid(from, fit), 0);
            from += fit;
            if (from < day.rows.size()) {
                device_.newPage();
                y_ = 0;
            }
        }
    }

private:
    static constexpr double kSecondColumn = 0.52;

    // Rows one under the other from the current line, as one run of glyphs
    // on the grid of the fixed-width face: each looked up once in its raw
    // font, with no shaping, the spaces left out (their columns stay empty,
    // and the text readers put them back). Whole device units keep the page
    // streams, which hold one position per glyph, short.
    void Block(const QStringList& rows, double x)
    {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        const double left = std::round(x);
        double baseline = std::round(y_) + ascent_;
        for (const QString& row : rows) {
            const QList<quint32> indexes = rowFont_.glyphIndexesForString(row);
            for (qsizetype i = 0; i < std::min(row.size(), indexes.size()); ++i) {
                if (row.at(i) == QLatin1Char(' '))
                    continue;
                glyphs.push_back(indexes[i]);
                positions.push_back(QPointF(left + std::round(static_cast<double>(i) * advance_), baseline));
            }
            baseline += lineStep_;
        }
        if (glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(rowFont_);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter_.drawGlyphRun(QPointF(), run);
    }

    void Line(const QFont& font, const QString& text, double x)
    {
        const QFontMetricsF metrics(font, &device_);
        painter_.setFont(font);
        painter_.drawText(QPointF(x, y_ + metrics.ascent()), text);
        y_ += metrics.lineSpacing();
    }

    QPagedPaintDevice& device_;
    QPainter painter_;
    QRect page_;
    QFont title_{QStringLiteral("DejaVu Sans")};
    QFont text_{QStringLiteral("DejaVu Sans")};
    QFont rows_{QStringLiteral("DejaVu Sans Mono")};
    QRawFont rowFont_;
    double advance_ = 0;   // of one column of rows_, device units
    double ascent_ = 0;    // of rows_, whole device units
    double lineStep_ = 1;  // from one row to the next, whole device units
    PrintedPictureLook look_;
    QFont pictureFont_;
    double y_ = 0;
};

}  // namespace

QPageSize PageSizeFor(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                   : QPageSize(QPageSize::A4);
}

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    return static_cast<bool>(
        WriteReplacing(QFile::encodeName(path).toStdString(),
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

QString RefusedKind(const QString& path)
{
    return platform::QStringFromCp1250(KindWords(StandingAt(QFile::encodeName(path).toStdString())));
}

QString NotWrittenText(const QString& path)
{
    const QString kind = RefusedKind(path);
    return kind.isEmpty() ? QStringLiteral("Soubor nelze zapsat: %1").arg(path)
                          : QStringLiteral("Soubor nelze zapsat: %1 %2").arg(path, kind);
}

QString WriteEditorCopy(const TableToShow& day)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tabulky");
    QString stem = rows::IsoDayName(day.dayKey, day.yearText);
    if (stem.isEmpty())
        stem = QStringLiteral("tabulka");
    QString path = QDir(folder).absoluteFilePath(stem + QStringLiteral("-minuty.txt"));
    if (!QDir().mkpath(folder) || !WriteWhole(path, rows::DecodedFile(day.fileName))) {
        const QString kind = RefusedKind(path);
        ShowMessage("Kopii tabulky nelze zapsat: "_cp +
                    platform::Cp1250FromQString(kind.isEmpty() ? path : path + QLatin1Char(' ') + kind));
        return {};
    }
    return path;
}

PrintedPictureLook PrintedLook()
{
    DayPicture picture;
    // Printed on white, at the width it is drawn for on screen.
    QPalette palette = picture.palette();
    palette.setColor(QPalette::Window, Qt::white);
    picture.setPalette(palette);
    // Painted straight onto the page, a font in points would follow the
    // page's resolution; in pixels it keeps the size it has on screen.
    QFont small = picture.font();
    small.setPixelSize(QFontInfo(small).pixelSize());
    picture.setFont(small);
    return {ColoursOf(picture.palette()), picture.font().toString(), picture.sizeHint()};
}

bool PaintDays(QPagedPaintDevice& device, const std::vector<rows::PrintedDay>& days)
{
    DayPainter painter(device, PrintedLook());
    if (!painter.Active())
        return false;
    for (std::size_t i = 0; i < days.size(); ++i)
        painter.Paint(days[i], i == 0);
    return true;
}

namespace {

// A PDF being written into memory: the writer on the paper of the default
// locale, and the painter of its pages.
class PdfInMemory {
public:
    PdfInMemory(const QString& title, const PrintedPictureLook& look)
    {
        buffer_.open(QIODevice::WriteOnly);
        writer_.emplace(&buffer_);
        writer_->setPageLayout(QPageLayout(PageSizeFor(QLocale()), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                           QPageLayout::Millimeter));
        writer_->setTitle(title);
        writer_->setCreator(QStringLiteral("Ombrava"));
        painter_.emplace(*writer_, look);
    }

    bool Active() const { return painter_->Active(); }
    void Paint(const rows::PrintedDay& day)
    {
        painter_->Paint(day, first_);
        first_ = false;
    }
    // Ends the document; its bytes, empty when nothing could be painted.
    QByteArray Finish()
    {
        const bool active = Active();
        painter_.reset();
        writer_.reset();
        return active ? bytes_ : QByteArray();
    }

private:
    QByteArray bytes_;
    QBuffer buffer_{&bytes_};
    std::optional<QPdfWriter> writer_;
    std::optional<DayPainter> painter_;
    bool first_ = true;
};

}  // namespace

bool WritePdf(const QString& path, const std::vector<rows::PrintedDay>& days, const QString& title)
{
    const PrintedPictureLook look = PrintedLook();
    QByteArray bytes;
    RunAndWait(CurrentPdfPainting(), [&] {
        PdfInMemory pdf(title, look);
        if (!pdf.Active())
            return;
        for (const rows::PrintedDay& day : days)
            pdf.Paint(day);
        bytes = pdf.Finish();
    });
    return !bytes.isEmpty() && WriteWhole(path, bytes);
}

struct PdfBeside::Document {
    Document(QString title, QString place) : title(std::move(title)), place(std::move(place)) {}

    const QString title;
    const QString place;
    const PrintedPictureLook look = PrintedLook();
    std::optional<PdfInMemory> pdf;  // only where the pages are painted
    std::atomic<bool> cancelled = false;
};

PdfBeside::PdfBeside(QString title, QString place)
    : document_(std::make_shared<Document>(std::move(title), std::move(place)))
{
    CurrentPdfPainting().Post([document = document_] { document->pdf.emplace(document->title, document->look); });
}

PdfBeside::~PdfBeside() { Stop(true); }

void PdfBeside::Add(std::vector<std::string> lines)
{
    CurrentPdfPainting().Post([document = document_, lines = std::move(lines)] {
        if (document->cancelled || !document->pdf || !document->pdf->Active())
            return;
        // A page that fails ends the document: no PDF with a day missing.
        try {
            document->pdf->Paint(rows::PrintedDayOf(lines, document->place));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "PDF: %s\n", error.what());
            document->pdf.reset();
        }
    });
}

bool PdfBeside::Finish(const QString& path)
{
    Stop(false);
    return !bytes_.isEmpty() && WriteWhole(path, bytes_);
}

void PdfBeside::Cancel() { Stop(true); }

void PdfBeside::Stop(bool cancel)
{
    if (stopped_)
        return;
    stopped_ = true;
    if (cancel)
        document_->cancelled = true;
    RunAndWait(CurrentPdfPainting(), [this] {
        // Ended also when painting failed: no PDF, said on stderr.
        try {
            if (document_->pdf && !document_->cancelled)
                bytes_ = document_->pdf->Finish();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "PDF: %s\n", error.what());
        }
        document_->pdf.reset();
    });
}

}  // namespace app
