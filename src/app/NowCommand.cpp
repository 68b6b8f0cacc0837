// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/NowCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QTextStream>

#include <cstdio>
#include <cstring>

#include "app/NowSource.h"
#include "app/NowTexts.h"
#include "platform/Place.h"
#include "text/Clock.h"
#include "text/Cp1250.h"

namespace app {

namespace {

// Answers the command-line query: the arguments are parsed and checked, one moment is settled, the
// answer for it is worked out and printed as text lines or compact JSON. AsksForNow scans the raw
// argv and so needs no Qt application; RunNowCommand makes one and hands the standard streams to
// NowCommand, which does the work on whatever streams it gets. Bad arguments leave through Refuse
// before AnswerAtStamp runs, so they print nothing to `out`.
constexpr int Answered = 0;
constexpr int NoAnswer = 1;
constexpr int BadArgument = 2;
constexpr int MostChanges = 100;

// The moment of --at: "2026-03-28 14:37" (the hour may have one digit).
std::optional<DateStamp> MomentOf(const QString& text)
{
    // "9:05" fails the two-digit form and matches the second. Text that fits neither, or an
    // impossible day such as 2026-02-30, gives no valid moment and ends in nullopt.
    for (const QString& form : {QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd H:mm")}) {
        const QDateTime moment = QDateTime::fromString(text.trimmed(), form);
        if (moment.isValid()) {
            const QDate date = moment.date();
            const QTime time = moment.time();
            // A stamp is whole days plus a fraction of a day, so the two parts add up: 12:00 adds
            // 0.5.
            return EncodeDate(date.year(), date.month(), date.day()) + EncodeTime(time.hour(), time.minute(), 0, 0);
        }
    }
    return std::nullopt;
}

int Refuse(QTextStream& err, const QString& message)
{
    err << "ombrava: " << message << Qt::endl;
    return BadArgument;
}

}  // namespace

bool AsksForNow(int argc, char* argv[])
{
    for (int k = 1; k < argc; ++k) {
        for (const char* option : {"--now", "--at", "--json", "--next"}) {
            const std::size_t length = std::strlen(option);
            // The name must end the argument or be followed by '=': "--next=3" counts, "--nextday"
            // does not. "--at" without "--now" counts too, so that NowCommand can refuse it with a
            // message.
            if (std::strncmp(argv[k], option, length) == 0 && (argv[k][length] == '\0' || argv[k][length] == '='))
                return true;
        }
    }
    return false;
}

int NowCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tatva a planetární hodina této chvíle."));
    const QCommandLineOption now(QStringLiteral("now"), QStringLiteral("Vypíše, co právě platí, a skončí."));
    const QCommandLineOption at(QStringLiteral("at"), QStringLiteral("Jiná chvíle než nyní."),
                                QStringLiteral("\"RRRR-MM-DD H:MM\""));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Jeden objekt JSON místo řádků."));
    const QCommandLineOption next(QStringLiteral("next"), QStringLiteral("Počet příštích změn (0 až 100, jinak 5)."),
                                  QStringLiteral("N"), QStringLiteral("5"));
    parser.addOptions({now, at, json, next});
    // parse() only reports failure, where process() would print and exit by itself; this keeps the
    // exit code and the stream in our hands.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // The list of unknown options is empty for other errors, such as "--at" with no value
        // after it; then the parser's own text is shown.
        return Refuse(err, unknown.isEmpty() ? QStringLiteral("chybný argument (%1)").arg(parser.errorText())
                                             : QStringLiteral("neznámá volba: %1").arg(unknown.first()));
    }
    if (!parser.positionalArguments().isEmpty())
        return Refuse(err, QStringLiteral("nečekaný argument: %1").arg(parser.positionalArguments().first()));
    if (!parser.isSet(now))
        return Refuse(err, QStringLiteral("--at, --json a --next patří k --now"));

    DateStamp moment = CurrentStamp();
    if (parser.isSet(at)) {
        const std::optional<DateStamp> asked = MomentOf(parser.value(at));
        if (!asked)
            return Refuse(
                err,
                QStringLiteral("--at čeká datum a čas ve tvaru \"2026-03-28 14:37\", ne \"%1\"").arg(parser.value(at)));
        moment = *asked;
    }
    // Without --next the value is the default "5". "abc" leaves numeric false, and -1 or 101 falls
    // outside the range; each is refused.
    bool numeric = false;
    const int changes = parser.value(next).toInt(&numeric);
    if (!numeric || changes < 0 || changes > MostChanges)
        return Refuse(err, QStringLiteral("--next čeká počet od 0 do 100, ne \"%1\"").arg(parser.value(next)));

    const NowAnswer answer = AnswerAtStamp(moment, changes);
    if (!answer.failure.empty()) {
        err << "ombrava: " << QString::fromStdString(ToUtf8(answer.failure)) << Qt::endl;
        return NoAnswer;
    }
    const platform::Place place = platform::RememberedPlace();
    if (parser.isSet(json))
        out << QJsonDocument(AnswerJson(answer, place.name, place.year)).toJson(QJsonDocument::Compact);
    else
        out << AnswerLines(answer, platform::PlaceCaption(place)).join(QLatin1Char('\n'));
    // Neither form ends with a line break of its own; endl adds it and flushes the stream.
    out << Qt::endl;
    return Answered;
}

int RunNowCommand(int argc, char* argv[])
{
    // The application must exist before arguments() is called and stay alive until the answer is
    // written.
    const QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return NowCommand(QCoreApplication::arguments(), out, err);
}

}  // namespace app
