// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TableCommandLine.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <cstring>
#include <numeric>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/TableWays.h"
#include "app/Unit2.h"
#include "platform/QtText.h"
#include "platform/Application.h"
#include "platform/FirstRun.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"
#include "text/Services.h"

namespace app {

namespace {

struct TablesRequest {
    int year = 0;
    int month = 0;  // 1-12; 0: the whole year
    QString summerStart;
    QString summerEnd;
    QString pdf;
    QString utf8;
};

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

const QRegularExpression& DayKeyPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.$"));
    return pattern;
}

bool ValidDayKey(const QString& key, int year)
{
    const QRegularExpressionMatch m = DayKeyPattern().match(key);
    return m.hasMatch() && QDate(year, m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

// The day key's place in the year for comparisons: month * 100 + day.
int Ordinal(const QString& key)
{
    const QRegularExpressionMatch m = DayKeyPattern().match(key);
    return m.captured(2).toInt() * 100 + m.captured(1).toInt();
}

std::optional<Refusal> Bad(const QString& text) { return Refusal{TablesBadArgument, text}; }

// Reads one option's value into the request; a refusal for a bad one.
std::optional<Refusal> TakeOption(const QString& option, const QString& value, TablesRequest& request)
{
    bool ok = false;
    if (option == QLatin1String("--year")) {
        request.year = value.toInt(&ok);
        if (!ok || value.size() != 4 || request.year < 1000)
            return Bad(QStringLiteral("--year chce rok o čtyřech číslicích, ne „%1“").arg(value));
    } else if (option == QLatin1String("--month")) {
        request.month = value.toInt(&ok);
        if (!ok || request.month < 1 || request.month > 12)
            return Bad(QStringLiteral("--month chce měsíc 1 až 12, ne „%1“").arg(value));
    } else if (option == QLatin1String("--summer")) {
        const QStringList days = value.split(QLatin1Char('-'));
        if (days.size() != 2)
            return Bad(QStringLiteral("--summer chce první a poslední den letního času, např. 28.3.-24.10."));
        request.summerStart = days[0];
        request.summerEnd = days[1];
    } else if (option == QLatin1String("--pdf")) {
        request.pdf = value;
    } else if (option == QLatin1String("--utf8")) {
        request.utf8 = value;
    } else {
        return Bad(QStringLiteral("neznámý přepínač „%1“").arg(option));
    }
    return std::nullopt;
}

std::optional<Refusal> Parse(const QStringList& arguments, TablesRequest& request)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option == QLatin1String("--tables"))
            continue;
        if (i + 1 >= arguments.size())
            return Bad(QStringLiteral("%1 chce hodnotu").arg(option));
        if (auto refusal = TakeOption(option, arguments[++i], request))
            return refusal;
    }
    if (request.year == 0)
        return Bad(QStringLiteral("chybí --year"));
    if (request.pdf.isEmpty() == request.utf8.isEmpty())
        return Bad(QStringLiteral("zadejte právě jedno z --pdf SOUBOR a --utf8 SLOŽKA"));
    if (!request.summerStart.isEmpty() &&
        (!ValidDayKey(request.summerStart, request.year) || !ValidDayKey(request.summerEnd, request.year)))
        return Bad(QStringLiteral("--summer chce dny ve tvaru 28.3.-24.10."));
    return std::nullopt;
}

// Makes the day files and then the PDF or the copies; a refusal on failure.
std::optional<Refusal> Run(const TablesRequest& request)
{
    MessageCollector messages;
    ScopedServices services;
    services->dialogs = &messages;
    TForm2 form;
    form.Edit2.SetText(std::to_string(request.year));
    form.CheckBox2.SetChecked(QDate::isLeapYear(request.year));
    form.Edit3.SetText(platform::Cp1250FromQString(request.summerStart));
    form.Edit4.SetText(platform::Cp1250FromQString(request.summerEnd));
    std::vector<int> months(12);
    std::iota(months.begin(), months.end(), 0);
    // A year starts without summer time; a month inside summer time starts
    // with it, as the months before would have left it.
    const int first = request.month * 100 + 1;
    SummerTime = request.month != 0 && !request.summerStart.isEmpty() && first > Ordinal(request.summerStart) &&
                 first <= Ordinal(request.summerEnd);
    if (request.month != 0)
        months = {request.month - 1};
    const QString title = request.month != 0 ? QStringLiteral("Tatvy %1/%2").arg(request.month).arg(request.year)
                                             : QStringLiteral("Tatvy %1").arg(request.year);
    const MonthRuns runs =
        !request.pdf.isEmpty() ? RunMonthsToPdf(form, months, request.pdf, title).runs : RunMonths(form, months);
    if (runs.complete && request.pdf.isEmpty())
        WriteUtf8Copies(runs.days, form.Edit2.Text(), request.utf8);
    if (!messages.messages.empty())
        return Refusal{TablesFailed, QString::fromStdString(messages.messages.front())};
    if (!runs.complete)
        return Refusal{TablesFailed, QStringLiteral("denní soubory nevznikly celé")};
    return std::nullopt;
}

}  // namespace

bool IsTablesCommand(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--tables") == 0)
            return true;
    return false;
}

int RunTablesCommand(const QStringList& arguments, std::ostream& err, const std::function<std::string()>& prepare)
{
    TablesRequest request;
    std::optional<Refusal> refusal = Parse(arguments, request);
    if (!refusal && prepare) {
        if (const std::string failure = prepare(); !failure.empty())
            refusal = Refusal{TablesFailed, platform::QStringFromCp1250(failure).simplified()};
    }
    if (!refusal)
        refusal = Run(request);
    if (!refusal)
        return TablesDone;
    err << "ombrava --tables: " << refusal->text.toStdString() << '\n';
    return refusal->code;
}

int TablesMain(int argc, char* argv[], const std::string& sourceData)
{
    // No window opens: the form only carries the batch's state.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication app(argc, argv);
    platform::RegisterFontSubstitutes();
    QStringList arguments = QApplication::arguments();
    // Output paths are the user's, from the folder the command started in.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == QLatin1String("--pdf") || arguments[i] == QLatin1String("--utf8"))
            arguments[i + 1] = QFileInfo(arguments[i + 1]).absoluteFilePath();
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
