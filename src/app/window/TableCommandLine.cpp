// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window/TableCommandLine.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <numeric>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tables/PdfPainting.h"
#include "app/window/TableWays.h"
#include "app/window/Unit2.h"
#include "platform/QtText.h"
#include "platform/Application.h"
#include "platform/FirstRun.h"
#include "platform/Place.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"
#include "text/CommandLine.h"
#include "text/Dialogs.h"
#include "text/Failure.h"
#include "text/Services.h"

namespace app {

namespace {

// A failure of the command: its exit code and its one line.
struct Refusal {
    int code;
    QString text;
};

// Every message the run would show, kept instead: the first one is the
// command's failure.
class MessageCollector : public DialogSeam {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(ToUtf8(text)); }
    void ShowError(const std::string& text) override { messages.push_back(ToUtf8(text)); }
    std::vector<std::string> messages;
};

// The day key's place in the year for comparisons: month * 100 + day.
int Ordinal(const std::string& key)
{
    const std::size_t dot = key.find('.');
    return std::stoi(key.substr(dot + 1)) * 100 + std::stoi(key.substr(0, dot));
}

// Makes the day files and then the PDF or the copies; a refusal on failure.
std::optional<Refusal> Run(const commandline::TablesArguments& request)
{
    MessageCollector messages;
    ScopedServices services;
    services->dialogs = &messages;
    TForm2 form;
    form.Edit2.SetText(std::to_string(request.year));
    form.CheckBox2.SetChecked(QDate::isLeapYear(request.year));
    form.Edit3.SetText(request.summerStart);
    form.Edit4.SetText(request.summerEnd);
    std::vector<int> months(12);
    std::iota(months.begin(), months.end(), 0);
    // A year starts without summer time; a month inside summer time starts
    // with it, as the months before would have left it.
    const int first = request.month * 100 + 1;
    SummerTime = request.month != 0 && !request.summerStart.empty() && first > Ordinal(request.summerStart) &&
                 first <= Ordinal(request.summerEnd);
    if (request.month != 0)
        months = {request.month - 1};
    const QString title = request.month != 0 ? QStringLiteral("Tatvy %1/%2").arg(request.month).arg(request.year)
                                             : QStringLiteral("Tatvy %1").arg(request.year);
    const QString pdf = QString::fromStdString(request.pdf);
    const MonthRuns runs = !pdf.isEmpty() ? RunMonthsToPdf(form, months, pdf, title).runs : RunMonths(form, months);
    if (runs.complete && pdf.isEmpty())
        WriteUtf8Copies(runs.days, form.Edit2.Text(), QString::fromStdString(request.utf8));
    if (!messages.messages.empty())
        return Refusal{TablesFailed, QString::fromStdString(messages.messages.front())};
    if (!runs.complete)
        return Refusal{TablesFailed, QStringLiteral("denní soubory nevznikly celé")};
    return std::nullopt;
}

// Run, with what the window's guard catches caught here: a damaged almanac
// ends the command with its message, never with an abort.
std::optional<Refusal> RunCaught(const commandline::TablesArguments& request)
{
    try {
        return Run(request);
    } catch (const ConversionError& failure) {
        return Refusal{TablesFailed, QStringLiteral("tabulky nelze dokončit: %1")
                                         .arg(platform::QStringFromCp1250(failure.Message()).simplified())};
    }
}

// The output paths are the user's, from the folder the command started in.
void MakeOutputsAbsolute(commandline::TablesArguments& request)
{
    for (std::string* path : {&request.pdf, &request.utf8})
        if (!path->empty())
            *path = QFileInfo(QString::fromStdString(*path)).absoluteFilePath().toStdString();
}

}  // namespace

bool IsTablesCommand(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--tables") == 0 || std::strncmp(argv[i], "--tables=", 9) == 0)
            return true;
    return false;
}

int RunTablesCommand(const QStringList& arguments, std::ostream& err, const std::function<std::string()>& prepare)
{
    std::vector<std::string> words;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        words.push_back(arguments[i].toStdString());
    commandline::TablesArguments request;
    std::optional<Refusal> refusal;
    if (const std::string bad = commandline::ReadTablesArguments(words, request); !bad.empty())
        refusal = Refusal{TablesBadArgument, QString::fromStdString(bad)};
    if (!refusal) {
        MakeOutputsAbsolute(request);
        if (const std::string failure = prepare ? prepare() : std::string(); !failure.empty())
            refusal = Refusal{TablesFailed, platform::QStringFromCp1250(failure).simplified()};
    }
    if (!refusal)
        refusal = RunCaught(request);
    if (!refusal) {
        // Made from the almanac of another year: said once the tables are there.
        const QString note = platform::OtherYearNote(platform::RememberedPlace(), request.year);
        if (!note.isEmpty())
            err << "ombrava --tables: " << note.toStdString() << '\n';
        return TablesDone;
    }
    err << "ombrava --tables: " << refusal->text.toStdString() << '\n';
    return refusal->code;
}

int TablesMain(int argc, char* argv[], const std::string& sourceData)
{
    // No window opens: the form only carries the batch's state.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication app(argc, argv);
    // The PDF's painting thread ends before the application object.
    const ScopedPaintingThread painting;
    platform::RegisterFontSubstitutes();
    const QStringList arguments = QApplication::arguments();
    // The refusal goes to stderr when the run is over; the program's stream
    // objects (and their locale) are never made for it.
    std::ostringstream err;
    const int code = RunTablesCommand(arguments, err, [&sourceData] {
        return platform::PrepareWorkingFolder(platform::DefaultStartFolders(sourceData));
    });
    std::fputs(err.str().c_str(), stderr);
    return code;
}

}  // namespace app
