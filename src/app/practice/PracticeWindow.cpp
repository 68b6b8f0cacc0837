// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/practice/PracticeWindow.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "app/practice/PracticePicture.h"
#include "app/views/Symbols.h"
#include "platform/QtText.h"
#include "practice/Exchange.h"
#include "text/Clock.h"

namespace app {

namespace {

// Shows the practice log in a window with totals, streaks, pictures and a sortable table, and lets
// the user delete, export and import sessions. Refresh is the one path from the log to the screen:
// it summarizes the sessions afresh and hands the results to the labels, the picture and the table
// model. Actions that change the log call it afterwards. The questions, the file choice, the
// goal's text and the reminders go through replaceable functions, so the owner can supply its own.
int Minutes(int seconds) { return (seconds + 30) / 60; }

// "1 cvičení", "3 cvičení": the word is the same for every number.
QString Sessions(int n) { return QStringLiteral("%1 cvičení").arg(n); }

// Works in the session's own local time, as noted at its start, so the text does not change with
// the computer's zone. Second 32700 of the day gives hour 9 and minute 545 % 60 = 5, shown as
// 9:05; only the minutes are padded.
QString StartOf(const practice::Session& s)
{
    const practice::DayDate d = practice::DateOfDay(practice::LocalDay(s));
    const std::int64_t second = s.localStart - practice::LocalDay(s) * 86400;
    return QStringLiteral("%1.%2.%3 %4:%5")
        .arg(d.day)
        .arg(d.month)
        .arg(d.year)
        .arg(second / 3600)
        .arg(second / 60 % 60, 2, 10, QLatin1Char('0'));
}

// The rest is left out when it is zero, so 4, 7, 8 and 0 read as 4x7x8, while a rest of 4 adds x4.
QString RhythmOf(const practice::Session& s)
{
    QString text = QStringLiteral("%1x%2x%3").arg(s.inhale).arg(s.hold).arg(s.exhale);
    return s.rest > 0 ? text + QStringLiteral("x%1").arg(s.rest) : text;
}

QString EndingOf(practice::Ending e)
{
    switch (e) {
    case practice::Ending::Length: return QStringLiteral("délka cvičení");
    case practice::Ending::Closed: return QStringLiteral("zavřené okno");
    // Leaves the switch for the common return, which also serves a value outside the known ones.
    case practice::Ending::Stop: break;
    }
    return QStringLiteral("Stop");
}

// Empty when the session has no planet, which happens if the hour could not be worked out at its
// start; the hour number then means nothing either.
QString HourOf(const practice::Session& s)
{
    if (!s.planet)
        return {};
    return QStringLiteral("%1, %2. %3").arg(PlanetText(*s.planet)).arg(s.hourNumber).arg(s.night ? "noční" : "denní");
}

}  // namespace

// The sessions of the log as a list, newest first until a header is clicked.
class PracticeTable : public QAbstractTableModel {
public:
    // The order carries meaning: Length to Breaths are aligned right, and from Rhythm on the
    // columns are sorted as text. The header names and the sample widths follow the same order,
    // and Columns, kept last, is their count.
    enum Column { Start, Length, Paused, Breaths, Rhythm, Ending, Sound, TattvaColumn, Hour, Columns };

    // The new rows are sorted by the column and direction last chosen, so a refresh keeps the
    // user's order. The reset makes the view drop its selection.
    void SetSessions(std::vector<practice::Session> sessions)
    {
        beginResetModel();
        rows_ = std::move(sessions);
        Order();
        endResetModel();
    }
    // The row is a position in the current sort order, not in the log, and must lie within the
    // table; it is not checked.
    const practice::Session& At(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The model is a flat table, so a valid parent, meaning a cell, has no rows beneath it.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Columns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return Text(At(index.row()), index.column());
        if (role == Qt::TextAlignmentRole && index.column() >= Length && index.column() <= Breaths)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static constexpr std::array<const char*, Columns> kNames = {
            "Začátek", "Délka", "Pauzy", "Dechy", "Rytmus", "Konec", "Zvuk", "Tatva", "Planetární hodina"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Columns)
            return {};
        return QString::fromUtf8(kNames[static_cast<std::size_t>(section)]);
    }
    // The view calls this on a header click. The choice is remembered before sorting, because
    // Order reads it from the members and so does the next SetSessions.
    void sort(int column, Qt::SortOrder order) override
    {
        column_ = column;
        order_ = order;
        beginResetModel();
        Order();
        endResetModel();
    }
    // Static and shared, so the cells, RowText and the text comparison in Order all work with the
    // very same strings.
    static QString Text(const practice::Session& s, int column)
    {
        switch (column) {
        case Start: return StartOf(s);
        case Length: return PracticeDuration(s.seconds);
        case Paused: return s.pausedSeconds > 0 ? PracticeDuration(s.pausedSeconds) : QString();
        case Breaths: return QString::number(s.breaths);
        case Rhythm: return RhythmOf(s);
        case Ending: return EndingOf(s.ending);
        case Sound: return s.sound ? QStringLiteral("ano") : QStringLiteral("ne");
        case TattvaColumn: return s.tattva ? TattvaText(*s.tattva) : QString();
        case Hour: return HourOf(s);
        default: return {};
        }
    }

private:
    // Numbers by their value, texts as shown; equal ones newest first.
    void Order()
    {
        // Start falls to the default and is sorted by its moment in UTC; as text, 10.1. would come
        // before 2.1., and sessions from different zones would mix.
        const auto key = [this](const practice::Session& s) -> std::int64_t {
            switch (column_) {
            case Length: return s.seconds;
            case Paused: return s.pausedSeconds;
            case Breaths: return s.breaths;
            default: return s.UtcStart();
            }
        };
        // Relies on the numeric columns and Start standing before Rhythm in the enum.
        const bool byText = column_ >= Rhythm;
        std::stable_sort(rows_.begin(), rows_.end(), [&](const practice::Session& a, const practice::Session& b) {
            if (byText) {
                const int c = QString::localeAwareCompare(Text(a, column_), Text(b, column_));
                if (c != 0)
                    return order_ == Qt::AscendingOrder ? c < 0 : c > 0;
                // Ties ignore the chosen direction: two sessions of 600 s stand newest first
                // whether the lengths rise or fall.
                return a.UtcStart() > b.UtcStart();
            }
            const std::int64_t ka = key(a), kb = key(b);
            if (ka != kb)
                return order_ == Qt::AscendingOrder ? ka < kb : ka > kb;
            return a.UtcStart() > b.UtcStart();
        });
    }
    std::vector<practice::Session> rows_;
    // These starting values match the sort indicator set in Build, so the header's arrow and the
    // first order agree.
    int column_ = Start;
    Qt::SortOrder order_ = Qt::DescendingOrder;
};

// Exact, unlike the rounded minutes of the totals: 45 gives 45 s, 600 gives 10 min and 754 gives
// 12 min 34 s. Zero is shown as 0 s.
QString PracticeDuration(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    if (minutes == 0)
        return QStringLiteral("%1 s").arg(rest);
    return rest > 0 ? QStringLiteral("%1 min %2 s").arg(minutes).arg(rest) : QStringLiteral("%1 min").arg(minutes);
}

// Czech has three forms here: 1 den, 2 to 4 dny, and dní for 0 and for 5 and more, so 22 is also
// dní.
QString PracticeDays(int days)
{
    const char* word = days == 1 ? "den" : (days >= 2 && days <= 4 ? "dny" : "dní");
    return QStringLiteral("%1 %2").arg(days).arg(QString::fromUtf8(word));
}

PracticeWindow::PracticeWindow(practice::PracticeLog& log, QWidget* parent) : QWidget(parent, Qt::Window), log_(log)
{
    // No is the default button, so pressing Enter at once deletes nothing.
    confirm = [](QWidget* parent, const QString& question) {
        return QMessageBox::question(parent, QStringLiteral("Praxe"), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    // Both Qt dialogs return an empty path when cancelled, and the callers take that as a reason
    // to do nothing.
    chooseFile = [](QWidget* parent, bool save, const QString& title, const QString& filter) {
        return save ? QFileDialog::getSaveFileName(parent, title, {}, filter)
                    : QFileDialog::getOpenFileName(parent, title, {}, filter);
    };
    Build();
}

PracticeWindow::~PracticeWindow() = default;

void PracticeWindow::Build()
{
    setWindowTitle(QStringLiteral("Praxe"));
    setAccessibleName(QStringLiteral("Praxe"));
    auto* layout = new QVBoxLayout(this);
    totals_ = new QLabel(this);
    totals_->setAccessibleName(QStringLiteral("Minuty a cvičení"));
    totals_->setTextFormat(Qt::PlainText);
    streak_ = new QLabel(this);
    streak_->setAccessibleName(QStringLiteral("Řada dní"));
    problem_ = new QLabel(this);
    problem_->setAccessibleName(QStringLiteral("Záznam praxe"));
    problem_->setWordWrap(true);
    picture_ = new PracticePicture(this);
    table_ = new PracticeTable;
    // The view does not take ownership of its model, so the window becomes its parent and deletes
    // it.
    table_->setParent(this);
    view_ = new QTableView(this);
    view_->setModel(table_);
    view_->setAccessibleName(QStringLiteral("Cvičení"));
    view_->setToolTip(QStringLiteral("Všechna cvičení, nejnovější nahoře; řazení klepnutím na záhlaví sloupce"));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->horizontalHeader()->setStretchLastSection(true);
    // Set before sorting is enabled, because enabling it sorts at once by whatever the indicator
    // then says.
    view_->horizontalHeader()->setSortIndicator(PracticeTable::Start, Qt::DescendingOrder);
    view_->setSortingEnabled(true);
    view_->setMinimumHeight(160);
    // The columns as wide as their longest texts, measured on samples: no
    // walk through thousands of rows.
    const std::array<const char*, PracticeTable::Columns> widest = {
        "31.12.2026 22:22", "99 min 59 s",      "99 min 59 s", "Dechy", "20x10x20", "délka cvičení", "Zvuk",
        "Prithivi",         "Venuše, 12. noční"};
    // The samples are taken by column number, so a new column needs its sample in the same place.
    // The 18 px leave room around the text.
    for (int c = 0; c < PracticeTable::Columns; ++c)
        view_->setColumnWidth(
            c, fontMetrics().horizontalAdvance(QString::fromUtf8(widest[static_cast<std::size_t>(c)])) + 18);
    auto* top = new QHBoxLayout;
    top->addWidget(totals_, 1);
    top->addWidget(streak_, 0, Qt::AlignTop);
    layout->addLayout(top);
    layout->addWidget(problem_);
    // The picture and the table have equal stretch, so they share the height left over by the
    // labels and buttons.
    layout->addWidget(picture_, 1);
    layout->addWidget(view_, 1);
    status_ = new QLabel(this);
    status_->setAccessibleName(QStringLiteral("Výsledek"));
    layout->addWidget(status_);
    layout->addLayout(BuildButtons());
    resize(800, 720);
}

// Makes the buttons and returns their row without a parent; Build gives it one by adding it to the
// window's layout. Only the delete button is kept in a member, because Refresh switches it on and
// off.
QHBoxLayout* PracticeWindow::BuildButtons()
{
    const auto button = [this](const char* caption, const char* hint, const char* name) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setToolTip(QString::fromUtf8(hint));
        b->setAccessibleName(QString::fromUtf8(name));
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    delete_ = button("&Smazat…", "Smaže vybrané cvičení ze záznamu praxe (po dotazu)", "Smazat cvičení");
    connect(delete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    QPushButton* csv = button("Export &CSV…", "Uloží všechna cvičení jako CSV (UTF-8, časy ISO 8601)", "Export CSV");
    connect(csv, &QPushButton::clicked, this, [this] { ExportCsv(); });
    QPushButton* json = button("Export &JSON…", "Uloží všechna cvičení jako JSON", "Export JSON");
    connect(json, &QPushButton::clicked, this, [this] { ExportJson(); });
    QPushButton* import = button(
        "&Import CSV…", "Přidá cvičení z CSV tohoto programu; cvičení se známým začátkem přeskočí", "Import CSV");
    connect(import, &QPushButton::clicked, this, [this] { ImportCsv(); });
    QPushButton* reminders = button("&Připomínky…",
                                    "Denní připomínka, upozornění před tatvami a planetárními "
                                    "hodinami a denní cíl",
                                    "Připomínky a cíl");
    // Wrapped in a lambda so that onReminders is looked up at the click; the owner sets it after
    // the window has been built.
    connect(reminders, &QPushButton::clicked, this, [this] { onReminders(); });
    QPushButton* close = button("&Zavřít", "Zavře okno Praxe", "Zavřít");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {delete_, csv, json, import, reminders})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(close);
    return row;
}

// The day is taken from the clock on each call and shared by the summary and the picture, so both
// change over together after midnight, at the next refresh. The status line is left alone, which
// lets an action refresh first and then report.
void PracticeWindow::Refresh()
{
    const std::vector<practice::Session>& sessions = log_.Sessions();
    const std::int64_t today = practice::DayOfStamp(CurrentStamp());
    summary_ = practice::Summarize(sessions, today);
    const auto line = [](const char* name, const practice::Totals& t) {
        // The seconds are added up before rounding, so two sessions of 20 s show as 1 min and not
        // as 0.
        return QStringLiteral("%1: %2 min, %3")
            .arg(QString::fromUtf8(name))
            .arg(Minutes(t.seconds))
            .arg(Sessions(t.sessions));
    };
    totals_->setText(line("Dnes", summary_.today) + QLatin1Char('\n') + line("Tento týden", summary_.week) +
                     QLatin1Char('\n') + line("Tento měsíc", summary_.month) + QLatin1Char('\n') +
                     line("Celkem", summary_.all));
    const QString goal = goalText();
    streak_->setText(QStringLiteral("Řada: %1\nNejdelší řada: %2")
                         .arg(PracticeDays(summary_.currentStreak), PracticeDays(summary_.longestStreak)) +
                     (goal.isEmpty() ? QString() : QLatin1Char('\n') + goal));
    // The log gives its trouble in Windows-1250, so it has to be converted for the label, which is
    // hidden while there is none.
    problem_->setText(platform::QStringFromCp1250(log_.Problem()));
    problem_->setVisible(!log_.Problem().empty());
    picture_->Show(summary_, today);
    // The table gets a copy to sort, so the log's own order is not disturbed.
    table_->SetSessions(sessions);
    // Depends on there being sessions, not on a selected row; without a selection DeleteSelected
    // simply returns.
    delete_->setEnabled(!sessions.empty());
}

void PracticeWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString PracticeWindow::StatusText() const { return status_->text(); }

// Takes the finished bytes, so the file holds the log as it was when the export began, even if a
// session is added while the file dialog is open.
void PracticeWindow::Export(const QString& title, const QString& filter, const std::string& bytes)
{
    const QString path = chooseFile(this, true, title, filter);
    if (path.isEmpty())
        return;
    // Written beside and renamed over the old file when whole.
    QSaveFile file(path);
    // The three steps run in order and stop at the first failure. A short write counts as one, so
    // commit is not reached and an existing file keeps its old content.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        status_->setText(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, file.errorString()));
        return;
    }
    status_->setText(QStringLiteral("Uloženo: %1").arg(QFileInfo(path).fileName()));
}

void PracticeWindow::ExportCsv()
{
    Export(QStringLiteral("Export praxe do CSV"), QStringLiteral("CSV (*.csv)"),
           practice::SessionsCsv(log_.Sessions()));
}

void PracticeWindow::ExportJson()
{
    Export(QStringLiteral("Export praxe do JSON"), QStringLiteral("JSON (*.json)"),
           practice::SessionsJson(log_.Sessions()));
}

// The whole file is read and parsed before anything reaches the log, so a file that cannot be read
// or understood adds nothing.
void PracticeWindow::ImportCsv()
{
    const QString path = chooseFile(this, false, QStringLiteral("Import praxe z CSV"), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        status_->setText(QStringLiteral("Soubor %1 nelze přečíst: %2").arg(path, file.errorString()));
        return;
    }
    const practice::CsvRead read = practice::ReadSessionsCsv(file.readAll().toStdString());
    if (!read.failure.empty()) {
        status_->setText(QStringLiteral("%1: %2 Nic nebylo přidáno.")
                             .arg(QFileInfo(path).fileName(), QString::fromStdString(read.failure)));
        return;
    }
    // Import returns how many were new, and the rest count as already known: 20 read and 15 added
    // are reported as 15 and 5.
    const int added = log_.Import(read.sessions);
    Refresh();
    status_->setText(QStringLiteral("Přidáno cvičení: %1, již v záznamu: %2")
                         .arg(added)
                         .arg(static_cast<int>(read.sessions.size()) - added));
}

QString PracticeWindow::TotalsText() const { return totals_->text(); }
QString PracticeWindow::StreakText() const { return streak_->text(); }
QString PracticeWindow::ProblemText() const { return problem_->text(); }
int PracticeWindow::RowCount() const { return table_->rowCount(); }

// Joins the cells as the table shows them, so `row` counts in the present sort order and must
// exist.
QString PracticeWindow::RowText(int row) const
{
    QStringList cells;
    for (int c = 0; c < PracticeTable::Columns; ++c)
        cells << PracticeTable::Text(table_->At(row), c);
    return cells.join(QStringLiteral(" | "));
}

// Goes through the view rather than the model, so that the header's arrow follows the order.
void PracticeWindow::SortBy(int column, Qt::SortOrder order) { view_->sortByColumn(column, order); }

// Selects the row as a click would and then takes the usual path, question included.
void PracticeWindow::DeleteRow(int row)
{
    view_->selectRow(row);
    DeleteSelected();
}

void PracticeWindow::DeleteSelected()
{
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // A copy, not a reference: while the question is open the log may change and refresh the
    // table, which replaces its rows.
    const practice::Session session = table_->At(rows.first().row());
    const QString question = QStringLiteral("Smazat cvičení z %1 (%2) ze záznamu praxe?")
                                 .arg(StartOf(session), PracticeDuration(session.seconds));
    if (!confirm(this, question))
        return;
    // The session is named by its start in UTC, as its row number may no longer be right once the
    // question has been answered.
    log_.Remove(session.UtcStart());
    Refresh();
}

}  // namespace app
