// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window/TableWays.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QProgressDialog>
#include <QShortcut>

#include <array>
#include <numeric>

#include "app/tables/TableExports.h"
#include "app/tables/TableOpener.h"
#include "app/window/Unit2.h"
#include "rows/DayNames.h"
#include "rows/DayRows.h"
#include "platform/QtText.h"
#include "platform/Place.h"
#include "state/DayFiles.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"

namespace app {

namespace {

// Ties the form's keys and menus to the day table and to runs of whole months, and turns the days
// of a run into a PDF or UTF-8 copies. The menu actions ask for a target first, then go through
// RunMonths, which drives the form's own MakeMonth. While it runs, a RunWatch hung on
// form.BetweenDays collects each day and hands it on once it is final, for example to the PDF
// painter. Months count from 0 here. The bound callbacks hold the form by reference.
std::array<platform::Button*, 12> MonthButtons(TForm2& form)
{
    return {&form.Button4,  &form.Button11, &form.Button12, &form.Button13, &form.Button14, &form.Button15,
            &form.Button16, &form.Button17, &form.Button18, &form.Button19, &form.Button20, &form.Button21};
}

// The days a month run makes: February by the leap-year box.
int MonthLength(int month) { return ::MonthLength(month + 1, LeapYear); }

QString YearOf(TForm2& form) { return platform::QStringFromCp1250(form.Edit2.Text()); }

// What a month run tells RunMonths: each day as it is made, held from a
// summer-time day on until the corrections of its month are done, then
// handed on in the run's order.
class RunWatch final : public DayRunWatch {
public:
    // The progress and ready callables are kept as references, so they must live as long as the
    // watch; in RunMonths they are its own parameters.
    RunWatch(TForm2& form, MonthRuns& runs, const RunProgress& progress, const DayReady& ready, int total)
        : form_(form), runs_(runs), progress_(progress), ready_(ready), total_(total)
    {
        // MakeMonth reports to whatever BetweenDays points at, so the watch registers itself for
        // exactly its own lifetime.
        form_.BetweenDays = this;
    }
    // Clears the pointer on every way out of RunMonths, an exception included, so that the form
    // never reports to a dead watch. It sets null and not an earlier watch, so runs must not be
    // nested.
    ~RunWatch() override { form_.BetweenDays = nullptr; }
    // The destructor of a copy would clear the form's pointer while the first watch is still at
    // work.
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    bool DayMade(const std::string& fileName, const std::string& dayKey, std::vector<std::string> lines) override
    {
        runs_.days.push_back({fileName, dayKey, std::move(lines)});
        // The summer-time corrections rewrite their day once the month's
        // days are made, so from that day on the month's days wait for them.
        const bool corrected = SummerStartText == dayKey || SummerEndText == dayKey;
        // A day goes straight on only when no earlier one is held. With 27 days handed on and
        // "28.3." the start of summer time, that day makes the size 28 but stays held; the next
        // one compares 28 with 29 and waits too, which keeps the order of the run.
        if (held_ + 1 == runs_.days.size() && !corrected)
            Release();
        // The count includes the day just made and runs over all months of the run. Without a
        // progress callable nothing cancels.
        cancelled_ = progress_ && !progress_(static_cast<int>(runs_.days.size()), total_);
        return !cancelled_;
    }

    void DayCorrected(const std::string& fileName, bool start) override
    {
        // Applies the correction to the lines in memory too, so that they keep up with the stored
        // file. The search starts at held_, because days before it have already been handed on and
        // a change would no longer reach their receiver.
        for (std::size_t i = held_; i < runs_.days.size(); ++i) {
            if (runs_.days[i].fileName != fileName)
                continue;
            if (start)
                CorrectSummerStartLines(runs_.days[i].lines);
            else
                CorrectSummerEndLines(runs_.days[i].lines);
        }
    }

    // Hands on the days held; called when a month's run has ended.
    void Release()
    {
        // Without a ready callable the loop does not start and the days simply collect in the
        // list.
        for (; ready_ && held_ < runs_.days.size(); ++held_)
            ready_(runs_.days[held_]);
    }

    bool Cancelled() const { return cancelled_; }

private:
    TForm2& form_;
    MonthRuns& runs_;
    const RunProgress& progress_;
    const DayReady& ready_;
    const int total_;
    std::size_t held_ = 0;  // the days handed on so far
    bool cancelled_ = false;
};

QString AskPdf(QWidget* parent, const QString& title, const QString& stem)
{
    // The call takes a place for the chosen filter; with a single filter on offer its content is
    // not looked at.
    QString filter;
    return CurrentTableOpener().AskSaveFile(parent, title, stem + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"),
                                            &filter);
}

void ShowContextMenu(TForm2& form, const QPoint& at)
{
    QMenu menu(form.Tatvyx.Widget());
    QAction* table = menu.addAction(QStringLiteral("&Celodenní tabulka"));
    // The menu and its actions end with this call, so the keys set here are there to be shown; the
    // lasting shortcuts are made in BindTableWays.
    table->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    QAction* again = menu.addAction(QStringLiteral("&Znovu poslední měsíc"));
    again->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QAction* year = menu.addAction(QStringLiteral("&Rok do PDF…"));
    // Waits until the menu closes and gives null when nothing was chosen, so that no branch below
    // runs.
    QAction* chosen = menu.exec(form.Tatvyx.Widget()->mapToGlobal(at));
    if (chosen == table)
        platform::RunGuarded([&] { form.TatvyxDblClick(form.Tatvyx.Widget()); });
    else if (chosen == again)
        platform::RunGuarded([&] { form.Panel5DblClick(form.Panel5.Widget()); });
    else if (chosen == year)
        YearToPdf(form, &form);
}

void BindMonthMenu(TForm2& form, int month)
{
    QWidget* button = MonthButtons(form)[static_cast<std::size_t>(month)]->Widget();
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    // The month and the button are captured by value, since both locals are gone when the signal
    // comes. The button as context object ends the connection with it.
    QObject::connect(button, &QWidget::customContextMenuRequested, button, [&form, month, button](const QPoint& at) {
        QMenu menu(button);
        QAction* pdf = menu.addAction(QStringLiteral("Měsíc do &PDF…"));
        QAction* text = menu.addAction(QStringLiteral("Uložit měsíc jako &text…"));
        QAction* chosen = menu.exec(button->mapToGlobal(at));
        if (chosen == pdf)
            MonthToPdf(form, month, &form);
        else if (chosen == text)
            MonthToText(form, month, &form);
    });
}

// A shortcut of the "Tatvy" page: acts only while that page is shown.
void AddPageShortcut(TForm2& form, const QKeySequence& keys, std::function<void()> action)
{
    // The form is the parent and deletes the shortcut with itself.
    auto* shortcut = new QShortcut(keys, &form);
    QObject::connect(shortcut, &QShortcut::activated, &form, [&form, action = std::move(action)] {
        if (form.Notebook1.ActivePage() == "Tatvy")
            platform::RunGuarded(action);
    });
}

}  // namespace

// Call it once for a form: a second call would make the key sequences ambiguous to Qt and open
// each context menu twice.
void BindTableWays(TForm2& form)
{
    form.DayTableMade = [&form] { CurrentTableOpener().ShowTable(CurrentTableToShow(form)); };
    QWidget* frame = form.Tatvyx.Widget();
    frame->setToolTip(
        QStringLiteral("Dvojklik, Ctrl+T nebo pravé tlačítko: celodenní tabulka. "
                       "Ctrl+R nebo dvojklik na panel: znovu poslední měsíc."));
    // Without this policy Qt does not emit customContextMenuRequested.
    frame->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(frame, &QWidget::customContextMenuRequested, frame,
                     [&form](const QPoint& at) { ShowContextMenu(form, at); });
    // The whole-day table from either page.
    auto* table = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), &form);
    QObject::connect(table, &QShortcut::activated, &form,
                     [&form] { platform::RunGuarded([&form] { form.TatvyxDblClick(form.Tatvyx.Widget()); }); });
    AddPageShortcut(form, QKeySequence(Qt::CTRL | Qt::Key_R), [&form] { form.Panel5DblClick(form.Panel5.Widget()); });
    for (int month = 0; month < 12; ++month) {
        BindMonthMenu(form, month);
        QWidget* button = MonthButtons(form)[static_cast<std::size_t>(month)]->Widget();
        if (button->toolTip().isEmpty())
            button->setToolTip(QStringLiteral("Denní soubory měsíce; pravé tlačítko: PDF nebo text UTF-8"));
    }
}

// The file name is the same for every day, so the key, year and ruler tell which day the file
// holds. They are read from the controls at the time of the call, which therefore must come before
// Edit1 or Edit2 changes.
TableToShow CurrentTableToShow(TForm2& form)
{
    TableToShow day;
    day.fileName = "t2.txt";
    day.dayKey = form.Edit1.Text();
    day.yearText = form.Edit2.Text();
    day.ruler = form.Label11.Caption();
    day.owner = &form;
    day.yearPdf = [&form](QWidget* parent) { YearToPdf(form, parent); };
    return day;
}

// Months must lie in 0 to 11 and run in the order given; one listed twice is made and listed
// twice. An empty list gives a complete run without days.
MonthRuns RunMonths(TForm2& form, const std::vector<int>& months, const RunProgress& progress, const DayReady& ready)
{
    MonthRuns runs;
    // Summed before the first day, so that progress has a fixed total: January and February of a
    // common year give 31 + 28 = 59.
    int total = 0;
    for (int month : months)
        total += MonthLength(month);
    RunWatch watch(form, runs, progress, ready, total);
    const auto buttons = MonthButtons(form);
    for (int month : months) {
        const std::size_t before = runs.days.size();
        form.MakeMonth(month, buttons[static_cast<std::size_t>(month)]->Widget());
        // Comes after MakeMonth, when the corrections are done, and before the return below, so
        // that the days of a cancelled month are handed on as well.
        watch.Release();
        // MakeMonth returns nothing, so a failure shows as a month short of its days: April must
        // add 30. Cancelling is asked separately, because a cancel on the month's last day leaves
        // the count full.
        if (watch.Cancelled() || runs.days.size() - before != static_cast<std::size_t>(MonthLength(month)))
            return runs;
    }
    runs.complete = true;
    return runs;
}

PdfRun RunMonthsToPdf(TForm2& form, const std::vector<int>& months, const QString& path, const QString& title,
                      const RunProgress& progress)
{
    PdfRun run;
    // A device or a FIFO is refused before the first day is made.
    if (!RefusedKind(path).isEmpty()) {
        platform::ShowMessageText(NotWrittenText(path));
        return run;
    }
    PdfBeside pdf(title, platform::PlaceCaption(platform::RememberedPlace()));
    run.runs = RunMonths(form, months, progress, [&pdf](const MadeDay& day) { pdf.Add(day.lines); });
    if (!run.runs.complete) {
        // No PDF comes of a partial run, but the day files already made stay, and run.runs still
        // lists them for the caller.
        pdf.Cancel();
        return run;
    }
    run.written = pdf.Finish(path);
    if (!run.written)
        platform::ShowMessageText(NotWrittenText(path));
    return run;
}

bool WriteUtf8Copies(const std::vector<MadeDay>& days, const std::string& yearText, const QString& folder)
{
    // Missing parent folders are made too, and a folder that exists already counts as success.
    if (!QDir().mkpath(folder)) {
        platform::ShowMessageText(QStringLiteral("Složku nelze vytvořit: %1").arg(folder));
        return false;
    }
    for (const MadeDay& day : days) {
        const QString path = QDir(folder).filePath(rows::IsoDayName(day.dayKey, yearText) + QStringLiteral(".txt"));
        // Reads the stored day file again and not day.lines, so the files must still be in place.
        // The first failure ends the loop; copies written before it remain.
        if (!WriteWhole(path, rows::DecodedFile(day.fileName))) {
            platform::ShowMessageText(NotWrittenText(path));
            return false;
        }
    }
    return true;
}

bool WriteDaysPdf(const std::vector<MadeDay>& days, const QString& path, const QString& title)
{
    const QString place = platform::PlaceCaption(platform::RememberedPlace());
    std::vector<rows::PrintedDay> printed;
    printed.reserve(days.size());
    for (const MadeDay& day : days)
        printed.push_back(rows::PrintedDayFile(day.fileName, place));
    if (WritePdf(path, printed, title))
        return true;
    platform::ShowMessageText(NotWrittenText(path));
    return false;
}

void MonthToPdf(TForm2& form, int month, QWidget* parent)
{
    const QString name = rows::MonthName(month);
    // The month is padded to two digits: month 2 of the year 2026 suggests "2026-03", to which
    // AskPdf adds the extension.
    const QString path = AskPdf(parent, QStringLiteral("Měsíc do PDF"),
                                QStringLiteral("%1-%2").arg(YearOf(form)).arg(month + 1, 2, 10, QLatin1Char('0')));
    // The question comes before the run, so that giving up leaves the day files untouched.
    if (path.isEmpty())
        return;
    platform::RunGuarded(
        [&] { RunMonthsToPdf(form, {month}, path, QStringLiteral("Tatvy – %1 %2").arg(name, YearOf(form))); });
}

void MonthToText(TForm2& form, int month, QWidget* parent)
{
    const QString folder = CurrentTableOpener().AskFolder(parent, QStringLiteral("Uložit měsíc jako text UTF-8"));
    if (folder.isEmpty())
        return;
    platform::RunGuarded([&] {
        const MonthRuns runs = RunMonths(form, {month});
        // Only a whole month is copied; after a run that stopped early the folder is not touched.
        if (runs.complete)
            WriteUtf8Copies(runs.days, form.Edit2.Text(), folder);
    });
}

void YearToPdf(TForm2& form, QWidget* parent)
{
    const QString path = AskPdf(parent, QStringLiteral("Rok do PDF"), YearOf(form));
    if (path.isEmpty())
        return;
    // 366 is a starting value; the first progress call replaces it with the total of the run.
    QProgressDialog bar(QStringLiteral("Denní soubory roku %1…").arg(YearOf(form)), QStringLiteral("Zrušit"), 0, 366,
                        parent);
    bar.setWindowTitle(QStringLiteral("Rok do PDF"));
    // Keeps input away from the parent window while processEvents runs in the middle of a month,
    // so that no second run can be started there.
    bar.setWindowModality(Qt::WindowModal);
    bar.setMinimumDuration(0);
    std::vector<int> months(12);
    std::iota(months.begin(), months.end(), 0);
    platform::RunGuarded([&] {
        // The bar's Esc and "Zrušit" are seen between two days.
        const PdfRun run = RunMonthsToPdf(form, months, path, QStringLiteral("Tatvy – rok %1").arg(YearOf(form)),
                                          [&bar](int done, int total) {
                                              bar.setMaximum(total);
                                              bar.setValue(done);
                                              // Lets key presses and clicks queued while the day
                                              // was made reach the bar before it is asked about a
                                              // cancel.
                                              QApplication::processEvents();
                                              return !bar.wasCanceled();
                                          });
        const MonthRuns& runs = run.runs;
        bar.close();
        if (!runs.complete && bar.wasCanceled())
            platform::ShowMessageText(
                QStringLiteral("Zrušeno: hotových denních souborů je %1, PDF nevzniklo.").arg(runs.days.size()));
    });
}

}  // namespace app
