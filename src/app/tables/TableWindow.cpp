// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/tables/TableWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <optional>
#include <utility>

#include "app/views/DayPicture.h"
#include "app/views/Symbols.h"
#include "app/tables/TableExports.h"
#include "app/tables/TableOpener.h"
#include "rows/DayNames.h"
#include "platform/QtText.h"
#include "platform/Place.h"
#include "platform/Settings.h"
#include "text/Clock.h"
#include "text/Conversions.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"

namespace app {

namespace {

namespace settings = platform::settings;

// A control with its hint and its accessible name.
template <typename Control>
Control* Named(Control* control, const char* objectName, const QString& hint)
{
    control->setObjectName(QLatin1String(objectName));
    control->setToolTip(hint);
    // The caption without its shortcut marks, so "&Tisk…" is announced as "Tisk…"; text() returns
    // a copy, and the visible caption keeps its mark.
    control->setAccessibleName(control->text().remove(QLatin1Char('&')));
    control->setAccessibleDescription(hint);
    return control;
}

// The enumerator's value is the position in buttons_, so the array must have room for each Action.
std::size_t Index(TableWindow::Action action) { return static_cast<std::size_t>(action); }

}  // namespace

TableWindow::TableWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("tableWindow"));
    // Closing destroys the window, so a pointer from ShowTableWindow must not be used after that;
    // the next table gets a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    Build();
    const platform::Settings& stored = platform::AppSettings();
    resize(stored.Get(settings::kTablesWindowWidth), stored.Get(settings::kTablesWindowHeight));
}

// Replaces the day in a window that may already be showing another one. The order matters:
// DayTitle and NowInTable read day_, and ShowRows reads all_ and changes_, so these are set before
// they are used. The file is read once here; switching the rows, printing and saving then work
// from memory.
void TableWindow::Show(TableToShow day)
{
    day_ = std::move(day);
    all_ = rows::ReadCp1250Lines(day_.fileName);
    changes_ = rows::ChangeRows(all_);
    printed_.title = DayTitle();
    printed_.place = platform::PlaceCaption(platform::RememberedPlace());
    printed_.ruler = platform::QStringFromCp1250(day_.ruler);
    printed_.picture = rows::PictureOfRows(all_);
    // The current minute goes only into this copy, so the picture kept for printing stays as
    // PictureOfRows made it.
    rows::TableDay shown = printed_.picture;
    shown.now = NowInTable(shown);
    picture_->SetDay(shown);
    setWindowTitle(QStringLiteral("Celodenní tabulka – %1").arg(printed_.title));
    title_->setText(printed_.title);
    place_->setText(printed_.place);
    ruler_->setText(DayCaptionText(day_.ruler));
    // Set on every Show, because a reused window may pass from a day that offers the year's PDF to
    // one that does not.
    Button(Action::YearPdf).setEnabled(static_cast<bool>(day_.yearPdf));
    ShowRows();
}

QString TableWindow::TitleText() const { return title_->text(); }

QString TableWindow::PlaceText() const { return place_->text(); }

QString TableWindow::RulerText() const { return ruler_->text(); }

// An empty table still gives a list of one empty string, since the split keeps empty parts.
QStringList TableWindow::RowTexts() const { return rows_->toPlainText().split(QLatin1Char('\n')); }

// Relies on Build having filled the entry; there is no check for null.
QAbstractButton& TableWindow::Button(Action action) const { return *buttons_[Index(action)]; }

void TableWindow::closeEvent(QCloseEvent* event)
{
    platform::Settings& stored = platform::AppSettings();
    // The size without the window frame, which is what resize in the constructor expects, so the
    // window doesn't grow from one opening to the next.
    stored.Set(settings::kTablesWindowWidth, width());
    stored.Set(settings::kTablesWindowHeight, height());
    QWidget::closeEvent(event);
}

// The one place that decides which rows count as shown; the view, the printing and the text export
// all go through it. The reference points into the window and its contents change with the next
// Show.
const std::vector<std::string>& TableWindow::Rows() const
{
    return Button(Action::Changes).isChecked() ? changes_ : all_;
}

void TableWindow::Build()
{
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("tableTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    // Relative to the label's own font: 10 points become 13.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title_->setFont(bold);
    place_ = new QLabel(this);
    place_->setObjectName(QStringLiteral("tablePlace"));
    ruler_ = new QLabel(this);
    ruler_->setObjectName(QStringLiteral("tableRuler"));
    for (QLabel* label : {title_, place_, ruler_}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    picture_ = new DayPicture(this);
    picture_->setObjectName(QStringLiteral("tablePicture"));
    layout->addWidget(picture_);

    auto* toggle = new QHBoxLayout;
    auto* changes = Named(new QRadioButton(QStringLiteral("&Změny"), this), "tableChanges",
                          QStringLiteral("Jen řádky, kde se mění tatva nebo planetární hodina, jako v uloženém "
                                         "denním souboru"));
    auto* everyMinute = Named(new QRadioButton(QStringLiteral("&Každá minuta"), this), "tableAllMinutes",
                              QStringLiteral("Všech 1435 minut od východu Slunce"));
    // Checked before the signal is connected, because ShowRows needs rows_, which is created
    // further down.
    changes->setChecked(true);
    toggle->addWidget(changes);
    toggle->addWidget(everyMinute);
    toggle->addStretch();
    layout->addLayout(toggle);
    // Radio buttons with the same parent exclude each other, so choosing either one toggles this
    // one, and a single connection refills the rows once per change.
    connect(changes, &QRadioButton::toggled, this, [this] { ShowRows(); });
    buttons_[Index(Action::Changes)] = changes;
    buttons_[Index(Action::EveryMinute)] = everyMinute;

    rows_ = new QPlainTextEdit(this);
    rows_->setObjectName(QStringLiteral("tableRows"));
    rows_->setAccessibleName(QStringLiteral("Řádky tabulky"));
    rows_->setReadOnly(true);
    // A wrapped row would break the columns, so long rows scroll sideways instead.
    rows_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Memo1's font: "Fixedsys" (a substitute face), bold, 13 px.
    QFont fixed(QStringLiteral("Fixedsys"));
    fixed.setPixelSize(13);
    fixed.setBold(true);
    rows_->setFont(fixed);
    // The stretch of 1 gives the rows the spare height when the window grows.
    layout->addWidget(rows_, 1);
    layout->addLayout(BuildButtons());

    // Escape goes through close(), so the size is stored as with any other closing.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

// Makes two rows of buttons and registers each button in buttons_; the layout returned has no
// parent until Build adds it to the window's own.
QVBoxLayout* TableWindow::BuildButtons()
{
    auto* rows = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    // `buttons` is captured by reference, so once it is pointed at a new layout below, the same
    // helper fills the second row.
    auto add = [&](Action role, const QString& caption, const char* name, const QString& hint, auto action) {
        auto* button = Named(new QPushButton(caption, this), name, hint);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
        buttons_[Index(role)] = button;
    };
    add(Action::Print, QStringLiteral("&Tisk…"), "tablePrint", QStringLiteral("Vytisknout zobrazené řádky"), [this] {
        // Printed() runs at the click and the paint function owns the result, so the pages don't
        // depend on what the window shows later. The last argument chooses the print dialog
        // (false) or the preview (true).
        CurrentTableOpener().Print(
            this, [day = Printed()](QPagedPaintDevice& device) { PaintDays(device, {day}); }, false);
    });
    add(Action::Preview, QStringLiteral("&Náhled…"), "tablePreview", QStringLiteral("Náhled tisku zobrazených řádků"),
        [this] {
            CurrentTableOpener().Print(
                this, [day = Printed()](QPagedPaintDevice& device) { PaintDays(device, {day}); }, true);
        });
    add(Action::Pdf, QStringLiteral("&PDF…"), "tablePdf", QStringLiteral("Uložit zobrazené řádky jako PDF"),
        [this] { SavePdf(); });
    add(Action::SaveAs, QStringLiteral("&Uložit jako…"), "tableSaveAs",
        QStringLiteral("Uložit zobrazené řádky jako text UTF-8, nebo změny jako CSV"), [this] { SaveAs(); });
    buttons->addStretch();
    rows->addLayout(buttons);
    buttons = new QHBoxLayout;
    add(Action::Editor, QStringLiteral("Otevřít v &editoru"), "tableEditor",
        QStringLiteral("Otevřít kopii celé tabulky v kódování UTF-8 v textovém editoru"), [this] { OpenInEditor(); });
    add(Action::YearPdf, QStringLiteral("&Rok do PDF…"), "tableYearPdf",
        QStringLiteral("Vytvořit denní soubory celého roku a uložit je do jednoho PDF"), [this] {
            // The button is enabled until the first Show, and calling an empty std::function would
            // throw.
            if (day_.yearPdf)
                day_.yearPdf(this);
        });
    auto* always = Named(new QCheckBox(QStringLiteral("&Vždy otevřít v editoru"), this), "tableAlwaysEditor",
                         QStringLiteral("Dvojklik na rámeček otevře tabulku rovnou v textovém editoru"));
    // Set before the connection, so showing the remembered choice doesn't write it back to the
    // settings.
    always->setChecked(AlwaysOpenInEditor());
    connect(always, &QCheckBox::toggled, this, [](bool on) { SetAlwaysOpenInEditor(on); });
    buttons_[Index(Action::AlwaysEditor)] = always;
    buttons->addWidget(always);
    buttons->addStretch();
    rows->addLayout(buttons);
    return rows;
}

void TableWindow::ShowRows()
{
    QStringList lines;
    for (const std::string& row : Rows())
        lines.push_back(platform::QStringFromCp1250(row));
    // Joined without a trailing newline, so RowTexts gives back as many entries as there are rows.
    rows_->setPlainText(lines.join(QLatin1Char('\n')));
}

// When no ISO name can be made from the day and year, the title falls back to the two texts
// joined: "14.12." and "2025" give "14.12.2025".
QString TableWindow::DayTitle() const
{
    const QString iso = rows::IsoDayName(day_.dayKey, day_.yearText);
    const QString date = platform::QStringFromCp1250(day_.dayKey + day_.yearText);
    return iso.isEmpty() ? date : rows::WeekdayTitle(QDate::fromString(iso, Qt::ISODate));
}

// Now as a minute of the table, when the table is today's and now lies
// between its sunrise and its end.
std::optional<int> TableWindow::NowInTable(const rows::TableDay& picture) const
{
    // Date and time both come from this one reading, so midnight can't fall between them.
    const DateStamp now = CurrentStamp();
    const DateParts today = DateFields(now);
    const QString iso = rows::IsoDayName(day_.dayKey, day_.yearText);
    if (iso != QDate(today.year, today.month, today.day).toString(Qt::ISODate))
        return std::nullopt;
    const TimeParts time = TimeFields(now);
    // Minutes since the table's first row: with a start at 7:50 (470), 9:00 is 540 - 470 = 70. A
    // time before the start comes out negative, and a minute equal to the length is already past
    // the last row.
    const int minute = time.hours * 60 + time.minutes - picture.startClock;
    if (minute < 0 || minute >= picture.length)
        return std::nullopt;
    return minute;
}

// The header of a stored day file, then the rows shown.
std::vector<std::string> TableWindow::HeaderedRows() const
{
    // The texts stay in Windows-1250 here and are decoded only when SaveAs passes them to
    // DecodedLines; the empty string leaves a blank line before the rows.
    std::vector<std::string> lines = {"Datum dne: "_cp + day_.dayKey + day_.yearText, day_.ruler, ""};
    // Calling Rows() twice is sound only because it returns a reference: both iterators must
    // belong to the same vector.
    lines.insert(lines.end(), Rows().begin(), Rows().end());
    return lines;
}

// Show leaves the rows of printed_ empty, and they are added to a copy here, so repeated calls
// don't pile rows up and each follows the current choice.
rows::PrintedDay TableWindow::Printed() const
{
    rows::PrintedDay day = printed_;
    for (const std::string& row : Rows())
        day.rows.push_back(platform::QStringFromCp1250(row));
    return day;
}

void TableWindow::SaveAs()
{
    const QString text = QStringLiteral("Text UTF-8 (*.txt)");
    const QString csv = QStringLiteral("CSV (*.csv)");
    // Preset to text, so an opener that doesn't report a filter still leads to the text format
    // unless the path says otherwise.
    QString filter = text;
    const QString stem = rows::IsoDayName(day_.dayKey, day_.yearText);
    const QString path = CurrentTableOpener().AskSaveFile(this, QStringLiteral("Uložit tabulku"), stem + ".txt",
                                                          text + QStringLiteral(";;") + csv, &filter);
    if (path.isEmpty())
        return;
    // Either sign is enough: a name typed as "den.CSV" is written as CSV even under the text
    // filter.
    const bool asCsv = filter == csv || path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    const QDate day = QDate::fromString(stem, Qt::ISODate);
    // CSV takes the changes whichever radio button is checked, while the text file holds the rows
    // shown, under their header.
    if (!WriteWhole(path, asCsv ? rows::CsvRows(day, changes_) : rows::DecodedLines(HeaderedRows())))
        platform::ShowMessageText(NotWrittenText(path));
}

void TableWindow::SavePdf()
{
    QString filter;
    const QString stem = rows::IsoDayName(day_.dayKey, day_.yearText);
    const QString path = CurrentTableOpener().AskSaveFile(this, QStringLiteral("Uložit tabulku jako PDF"),
                                                          stem + ".pdf", QStringLiteral("PDF (*.pdf)"), &filter);
    if (path.isEmpty())
        return;
    // The window's title, with the day in it, becomes the document's title; the page holds the
    // rows shown at this moment.
    if (!WritePdf(path, {Printed()}, windowTitle()))
        platform::ShowMessageText(NotWrittenText(path));
}

void TableWindow::OpenInEditor()
{
    // The copy is made from the whole table of day_, not from the rows shown. On failure
    // WriteEditorCopy has already told the user, so an empty path just ends here.
    const QString copy = WriteEditorCopy(day_);
    if (!copy.isEmpty())
        CurrentTableOpener().OpenInEditor(copy, day_.fileName);
}

TableWindow* ShownTableWindow()
{
    TableWindow* shown = nullptr;
    // A closed window is deleted only later and can still be in this list, so hidden ones are
    // passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<TableWindow*>(w); window && window->isVisible())
            shown = window;
    return shown;
}

TableWindow* ShowTableWindow(const TableToShow& day)
{
    // One table window: a second table replaces the first one's day.
    TableWindow* window = ShownTableWindow();
    if (window == nullptr)
        window = new TableWindow(day.owner ? day.owner->window() : QApplication::activeWindow());
    // Filled before it is made visible, so a new window never appears empty.
    window->Show(day);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace app
