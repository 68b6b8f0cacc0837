// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/tables/TableExports.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "app/tables/TableOpener.h"
#include "platform/QtText.h"
#include "state/DayFiles.h"
#include "state/Rulers.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"
#include "text/FileSystem.h"
#include "text/TextFile.h"

namespace app {

namespace {

// Where the cells of a minute row lie (0-based): the tattva label, the
// planet label, then the minute key.
constexpr std::size_t kTattvaAt = 17;
constexpr std::size_t kTattvaWidth = 10;
constexpr std::size_t kPlanetAt = 28;
constexpr std::size_t kPlanetWidth = 9;
constexpr std::size_t kTimeAt = 38;

QString Decoded(std::string_view cp1250) { return platform::QStringFromCp1250(std::string(cp1250)); }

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
    void Picture(const TableDay& day)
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

    void Paint(const PrintedDay& day, bool first)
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

QString WeekdayTitle(const QDate& date)
{
    static const char* const names[] = {"Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota", "Neděle"};
    return QStringLiteral("%1 %2.%3.%4")
        .arg(QString::fromUtf8(names[date.dayOfWeek() - 1]))
        .arg(date.day())
        .arg(date.month())
        .arg(date.year());
}

namespace {

// The bytes of the regular file at a native path; empty when it cannot be
// read (a FIFO or a device is never waited on).
QByteArray RegularFileBytes(const QString& path)
{
    std::string bytes;
    if (ReadRegularFile(QFile::encodeName(path).toStdString(), bytes) != 0)
        return {};
    return QByteArray::fromStdString(bytes);
}

// The lines of the Windows-1250 file at a native path, as ReadCp1250Lines.
std::vector<std::string> ReadCp1250File(const QString& path)
{
    const QByteArray bytes = RegularFileBytes(path);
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

}  // namespace

std::vector<std::string> ReadCp1250Lines(const std::string& fileName)
{
    return ReadCp1250File(platform::QStringFromUtf8(NativePath(fileName)));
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
    std::vector<std::string> kept;
    const std::string& bytes = packer.Bytes();
    std::size_t start = 0;
    int line = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (++line > 3)
            kept.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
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
    const QByteArray bytes = RegularFileBytes(platform::QStringFromUtf8(NativePath(fileName)));
    return QByteArray::fromStdString(
        ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

QString IsoDayName(const std::string& dayKey, const std::string& yearText)
{
    const QDate date = QDate::fromString(Decoded(dayKey) + Decoded(yearText), QStringLiteral("d.M.yyyy"));
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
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
    QString stem = IsoDayName(day.dayKey, day.yearText);
    if (stem.isEmpty())
        stem = QStringLiteral("tabulka");
    QString path = QDir(folder).absoluteFilePath(stem + QStringLiteral("-minuty.txt"));
    if (!QDir().mkpath(folder) || !WriteWhole(path, DecodedFile(day.fileName))) {
        const QString kind = RefusedKind(path);
        ShowMessage("Kopii tabulky nelze zapsat: "_cp +
                    platform::Cp1250FromQString(kind.isEmpty() ? path : path + QLatin1Char(' ') + kind));
        return {};
    }
    return path;
}

namespace {

// Minutes after midnight of the minute key at the end of a row; -1 when the
// row holds none.
int RowClock(const std::string& row)
{
    if (row.size() <= kTimeAt)
        return -1;
    const QStringList parts = QString::fromLatin1(row.substr(kTimeAt)).split(QLatin1Char(':'));
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts.value(0).toInt(&hourOk);
    const int minute = parts.value(1).toInt(&minuteOk);
    return parts.size() == 2 && hourOk && minuteOk ? hour * 60 + minute : -1;
}

constexpr int kMinutesPerDay = 1440;
constexpr int kDayHours = 12;

}  // namespace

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
        const QString time = row.size() > kTimeAt ? Decoded(std::string_view(row).substr(kTimeAt)) : QString();
        out += (date.toString(Qt::ISODate) + QLatin1Char(',') + time + QLatin1Char(',') +
                CellName(row, kTattvaAt, kTattvaWidth) + QLatin1Char(',') + CellName(row, kPlanetAt, kPlanetWidth))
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
        const std::optional<Planet> planet = PlanetOfCell(row.size() > kPlanetAt ? row.substr(kPlanetAt) : "");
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

namespace {

PrintedDay PrintedDayOfLines(const std::vector<std::string>& lines, const QString& place)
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

}  // namespace

PrintedDay PrintedDayFile(const std::string& fileName, const QString& place)
{
    return PrintedDayOfLines(ReadCp1250Lines(fileName), place);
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

bool PaintDays(QPagedPaintDevice& device, const std::vector<PrintedDay>& days)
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
    void Paint(const PrintedDay& day)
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

bool WritePdf(const QString& path, const std::vector<PrintedDay>& days, const QString& title)
{
    PdfInMemory pdf(title, PrintedLook());
    if (!pdf.Active())
        return false;
    for (const PrintedDay& day : days)
        pdf.Paint(day);
    const QByteArray bytes = pdf.Finish();
    return !bytes.isEmpty() && WriteWhole(path, bytes);
}

PdfBeside::PdfBeside(QString title, QString place)
    : title_(std::move(title)), place_(std::move(place)), look_(PrintedLook()), worker_([this] { Work(); })
{}

PdfBeside::~PdfBeside() { Stop(true); }

void PdfBeside::Add(const std::string& fileName)
{
    QString path = QFileInfo(platform::QStringFromUtf8(NativePath(fileName))).absoluteFilePath();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(path));
    }
    wake_.notify_one();
}

bool PdfBeside::Finish(const QString& path)
{
    Stop(false);
    return !bytes_.isEmpty() && WriteWhole(path, bytes_);
}

void PdfBeside::Cancel() { Stop(true); }

void PdfBeside::Stop(bool cancel)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        finishing_ = true;
        cancelled_ = cancelled_ || cancel;
    }
    wake_.notify_one();
    if (worker_.joinable())
        worker_.join();
    if (cancelled_)
        bytes_.clear();
}

void PdfBeside::Work()
{
    // The writer, its painter and their fonts are made and ended here, in
    // the thread that paints; only file names and the finished bytes cross.
    try {
        PdfInMemory pdf(title_, look_);
        while (pdf.Active()) {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return !queue_.empty() || finishing_; });
            if (cancelled_ || queue_.empty())
                break;
            const QString path = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            pdf.Paint(PrintedDayOfLines(ReadCp1250File(path), place_));
        }
        QByteArray bytes = pdf.Finish();
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!cancelled_)
            bytes_ = std::move(bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "PDF: %s\n", error.what());
    }
}

}  // namespace app
