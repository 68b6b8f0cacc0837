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
#include "app/window/Unit2.h"
#include "platform/QtText.h"
#include "platform/Place.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"

namespace app {

namespace {

using Handler = void (TForm2::*)(QObject*);
constexpr std::array<Handler, 12> kMonthHandlers = {
    &TForm2::Button4xClick, &TForm2::Button11Click, &TForm2::Button12Click, &TForm2::Button13Click,
    &TForm2::Button14Click, &TForm2::Button15Click, &TForm2::Button16Click, &TForm2::Button17Click,
    &TForm2::Button18Click, &TForm2::Button19Click, &TForm2::Button20Click, &TForm2::Button21Click,
};
constexpr std::array<int, 12> kMonthLengths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const std::array<const char*, 12> kMonthNames = {"leden",    "únor",  "březen", "duben", "květen",   "červen",
                                                 "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};

std::array<platform::Button*, 12> MonthButtons(TForm2& form)
{
    return {&form.Button4,  &form.Button11, &form.Button12, &form.Button13, &form.Button14, &form.Button15,
            &form.Button16, &form.Button17, &form.Button18, &form.Button19, &form.Button20, &form.Button21};
}

// The days a month run makes: February by the leap-year box.
int MonthLength(int month) { return month == 1 && !LeapYear ? 28 : kMonthLengths[static_cast<std::size_t>(month)]; }

void Message(const QString& text) { ShowMessage(platform::Cp1250FromQString(text)); }

QString YearOf(TForm2& form) { return platform::QStringFromCp1250(form.Edit2.Text()); }

// Clears the form's between-days hook when the run ends, however it ends.
class HookReset {
public:
    explicit HookReset(TForm2& form) : form_(form) {}
    ~HookReset() { form_.BetweenDays = {}; }
    HookReset(const HookReset&) = delete;
    HookReset& operator=(const HookReset&) = delete;

private:
    TForm2& form_;
};

QString AskPdf(QWidget* parent, const QString& title, const QString& stem)
{
    QString filter;
    return CurrentTableOpener().AskSaveFile(parent, title, stem + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"),
                                            &filter);
}

void ShowContextMenu(TForm2& form, const QPoint& at)
{
    QMenu menu(form.Tatvyx.Widget());
    QAction* table = menu.addAction(QStringLiteral("&Celodenní tabulka"));
    table->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    QAction* again = menu.addAction(QStringLiteral("&Znovu poslední měsíc"));
    again->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QAction* year = menu.addAction(QStringLiteral("&Rok do PDF…"));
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
    auto* shortcut = new QShortcut(keys, &form);
    QObject::connect(shortcut, &QShortcut::activated, &form, [&form, action = std::move(action)] {
        if (form.Notebook1.ActivePage() == "Tatvy")
            platform::RunGuarded(action);
    });
}

}  // namespace

void BindTableWays(TForm2& form)
{
    form.DayTableMade = [&form] { CurrentTableOpener().ShowTable(CurrentTableToShow(form)); };
    QWidget* frame = form.Tatvyx.Widget();
    frame->setToolTip(
        QStringLiteral("Dvojklik, Ctrl+T nebo pravé tlačítko: celodenní tabulka. "
                       "Ctrl+R nebo dvojklik na panel: znovu poslední měsíc."));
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

MonthRuns RunMonths(TForm2& form, const std::vector<int>& months, const RunProgress& progress, const DayReady& ready)
{
    MonthRuns runs;
    int total = 0;
    for (int month : months)
        total += MonthLength(month);
    bool cancelled = false;
    // The summer-time corrections rewrite their day once the month's days
    // are made, so from that day on the month's days wait for them.
    std::size_t held = 0;
    const auto release = [&] {
        for (; ready && held < runs.days.size(); ++held)
            ready(runs.days[held]);
    };
    const HookReset reset(form);
    form.BetweenDays = [&] {
        runs.days.push_back({DayFileName, RecordDate});
        const bool corrected = SummerStartText == RecordDate || SummerEndText == RecordDate;
        if (held + 1 == runs.days.size() && !corrected)
            release();
        cancelled = progress && !progress(static_cast<int>(runs.days.size()), total);
        return !cancelled;
    };
    const auto buttons = MonthButtons(form);
    for (int month : months) {
        const std::size_t before = runs.days.size();
        (form.*kMonthHandlers[static_cast<std::size_t>(month)])(buttons[static_cast<std::size_t>(month)]->Widget());
        release();
        if (cancelled || runs.days.size() - before != static_cast<std::size_t>(MonthLength(month)))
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
        Message(NotWrittenText(path));
        return run;
    }
    PdfBeside pdf(title, platform::PlaceCaption(platform::RememberedPlace()));
    run.runs = RunMonths(form, months, progress, [&pdf](const MadeDay& day) { pdf.Add(day.fileName); });
    if (!run.runs.complete) {
        pdf.Cancel();
        return run;
    }
    run.written = pdf.Finish(path);
    if (!run.written)
        Message(NotWrittenText(path));
    return run;
}

bool WriteUtf8Copies(const std::vector<MadeDay>& days, const std::string& yearText, const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        Message(QStringLiteral("Složku nelze vytvořit: %1").arg(folder));
        return false;
    }
    for (const MadeDay& day : days) {
        const QString path = QDir(folder).filePath(IsoDayName(day.dayKey, yearText) + QStringLiteral(".txt"));
        if (!WriteWhole(path, DecodedFile(day.fileName))) {
            Message(NotWrittenText(path));
            return false;
        }
    }
    return true;
}

bool WriteDaysPdf(const std::vector<MadeDay>& days, const QString& path, const QString& title)
{
    const QString place = platform::PlaceCaption(platform::RememberedPlace());
    std::vector<PrintedDay> printed;
    printed.reserve(days.size());
    for (const MadeDay& day : days)
        printed.push_back(PrintedDayFile(day.fileName, place));
    if (WritePdf(path, printed, title))
        return true;
    Message(NotWrittenText(path));
    return false;
}

void MonthToPdf(TForm2& form, int month, QWidget* parent)
{
    const QString name = QString::fromUtf8(kMonthNames[static_cast<std::size_t>(month)]);
    const QString path = AskPdf(parent, QStringLiteral("Měsíc do PDF"),
                                QStringLiteral("%1-%2").arg(YearOf(form)).arg(month + 1, 2, 10, QLatin1Char('0')));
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
        if (runs.complete)
            WriteUtf8Copies(runs.days, form.Edit2.Text(), folder);
    });
}

void YearToPdf(TForm2& form, QWidget* parent)
{
    const QString path = AskPdf(parent, QStringLiteral("Rok do PDF"), YearOf(form));
    if (path.isEmpty())
        return;
    QProgressDialog bar(QStringLiteral("Denní soubory roku %1…").arg(YearOf(form)), QStringLiteral("Zrušit"), 0, 366,
                        parent);
    bar.setWindowTitle(QStringLiteral("Rok do PDF"));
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
                                              QApplication::processEvents();
                                              return !bar.wasCanceled();
                                          });
        const MonthRuns& runs = run.runs;
        bar.close();
        if (!runs.complete && bar.wasCanceled())
            Message(QStringLiteral("Zrušeno: hotových denních souborů je %1, PDF nevzniklo.").arg(runs.days.size()));
    });
}

}  // namespace app
