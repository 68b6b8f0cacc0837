// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/now/NowCommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTextStream>

#include <cstring>
#include <vector>

#include "app/now/NowSource.h"
#include "app/now/NowTexts.h"
#include "app/place/PlaceZone.h"
#include "platform/FirstRun.h"
#include "platform/Place.h"
#include "platform/QtText.h"
#include "text/Clock.h"
#include "text/CommandLine.h"
#include "text/Cp1250.h"
#include "text/Failure.h"

namespace app {

namespace {

// Answers `--now` on the command line, from the raw arguments to an exit code. RunNowCommand makes
// the application and the streams and hands over to NowCommand, which reads the arguments,
// prepares the working folder if asked, settles the moment, has AnswerAtStamp work the answer out
// and prints it as text or JSON. The answer goes to `out`, while refusals, failures and remarks go
// to `err`, so a script can read the answer alone. The order matters: the folder is prepared only
// once the arguments are accepted, and before the answer is worked out.
constexpr int Answered = 0;
constexpr int NoAnswer = 1;
constexpr int BadArgument = 2;

// Hands `code` back so that a caller can report and return in one statement; PrepareFirstRun
// ignores the result, as its remarks do not end the run.
int Say(QTextStream& err, const QString& message, int code)
{
    err << "ombrava: " << message << Qt::endl;
    return code;
}

// simplified() turns line breaks and runs of spaces into single spaces, so a message of several
// lines stays on the one line Say writes.
QString FromCp1250(const std::string& text) { return QString::fromStdString(ToUtf8(text)).simplified(); }

// The first run's copying, as the window's start does it; a line on `err`
// when the sample almanac became the one in use, or when a copy failed.
void PrepareFirstRun(const platform::StartFolders& folders, QTextStream& err)
{
    const QString almanac = platform::QStringFromUtf8(folders.almanac);
    // Has to be read before PrepareWorkingFolder, which may create the file: only the change from
    // missing to present means that the sample was just copied.
    const bool hadAlmanac = QFileInfo::exists(almanac);
    if (const std::string failure = platform::PrepareWorkingFolder(folders); !failure.empty())
        Say(err, FromCp1250(failure), NoAnswer);
    if (!hadAlmanac && QFileInfo::exists(almanac)) {
        const platform::Place sample = platform::SamplePlace();
        Say(err,
            QStringLiteral("almanach místa ještě není zvolen; použit vzorový almanach (%1, rok %2) ze složky %3, "
                           "zkopírovaný do %4")
                .arg(sample.name)
                .arg(sample.year)
                .arg(platform::QStringFromUtf8(folders.sampleData), almanac),
            NoAnswer);
    }
}

// The moment asked as the place's clock shows it; `repeated` tells that the
// clock shows it twice (the first is taken). A refusal for a reading the
// clock skips, or a year outside the answered ones.
QString MomentOf(const commandline::NowArguments& asked, DateStamp& moment, bool& repeated)
{
    moment = CurrentStamp();
    if (asked.at) {
        const commandline::LocalMoment& at = *asked.at;
        moment = EncodeDate(at.year, at.month, at.day) + EncodeTime(at.hour, at.minute, 0, 0);
    }
    const DateParts date = DateFields(moment);
    if (date.year < commandline::FirstNowYear || date.year > commandline::LastNowYear)
        return QStringLiteral("--now odpovídá jen pro roky %1 až %2, ne %3")
            .arg(commandline::FirstNowYear)
            .arg(commandline::LastNowYear)
            .arg(date.year);
    const TimeParts time = TimeFields(moment);
    // The time is passed as minutes of the day on the place's clock, so 2:30 becomes 2 * 60 + 30 =
    // 150. No showing means that the clock jumps over it, two that it is set back and shows it
    // again.
    const int shown = SummerClockOf(PlaceZoneId(), date.year)
                          .TimesShown(MinuteIndex(date.year, date.month, date.day, time.hours * 60 + time.minutes));
    repeated = shown > 1;
    if (shown == 0)
        return QStringLiteral("%1.%2.%3 %4:%5 na hodinách místa není: tu noc se ručičky posunou vpřed")
            .arg(date.day)
            .arg(date.month)
            .arg(date.year)
            .arg(time.hours)
            .arg(time.minutes, 2, 10, QLatin1Char('0'));
    return {};
}

void PrintAnswer(const NowAnswer& answer, bool json, bool repeated, QTextStream& out)
{
    const platform::Place place = platform::RememberedPlace();
    if (json) {
        out << QJsonDocument(AnswerJson(answer, place.name, place.year)).toJson(QJsonDocument::Compact);
    } else {
        QStringList lines = AnswerLines(answer, platform::PlaceCaption(place));
        // The line is found by the wording AnswerLines gives it, so a change of that prefix there
        // has to be made here too. JSON output gets no such mark.
        for (QString& line : lines)
            if (repeated && line.startsWith(QStringLiteral("Letní čas: ")))
                line += QStringLiteral(" (první z opakované hodiny)");
        out << lines.join(QLatin1Char('\n'));
    }
    out << Qt::endl;
}

}  // namespace

bool AsksForNow(int argc, char* argv[])
{
    for (int k = 1; k < argc; ++k) {
        for (const char* option : {"--now", "--at", "--json", "--next"}) {
            const std::size_t length = std::strlen(option);
            // The character after the match decides: `--at` and `--at=...` count, `--attic` does
            // not. Reading it stays within the string, since strncmp has matched the `length`
            // characters before it.
            if (std::strncmp(argv[k], option, length) == 0 && (argv[k][length] == '\0' || argv[k][length] == '='))
                return true;
        }
    }
    return false;
}

int NowCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, const platform::StartFolders* firstRun)
{
    std::vector<std::string> words;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        words.push_back(arguments[i].toStdString());
    commandline::NowArguments asked;
    if (const std::string refusal = commandline::ReadNowArguments(words, asked); !refusal.empty())
        return Say(err, QString::fromStdString(refusal), BadArgument);
    if (firstRun)
        PrepareFirstRun(*firstRun, err);

    DateStamp moment = 0;
    bool repeated = false;
    if (const QString refusal = MomentOf(asked, moment, repeated); !refusal.isEmpty())
        return Say(err, refusal, BadArgument);
    // What the window's guard catches ends the answer with its message.
    try {
        const NowAnswer answer = AnswerAtStamp(moment, asked.next);
        if (!answer.failure.empty())
            return Say(err, FromCp1250(answer.failure), NoAnswer);
        PrintAnswer(answer, asked.json, repeated, out);
    } catch (const ConversionError& failure) {
        return Say(err, QStringLiteral("odpověď nelze dokončit: %1").arg(FromCp1250(failure.Message())), NoAnswer);
    }
    // Answered from the almanac of another year: said beside the answer.
    if (const QString note = platform::OtherYearNote(platform::RememberedPlace(), DateFields(moment).year);
        !note.isEmpty())
        Say(err, note, Answered);
    return Answered;
}

int RunNowCommand(int argc, char* argv[], const std::string& sourceData)
{
    // Has to exist before arguments() is called below, and lives until the answer is printed.
    const QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const platform::StartFolders folders = platform::DefaultStartFolders(sourceData);
    return NowCommand(QCoreApplication::arguments(), out, err, &folders);
}

}  // namespace app
