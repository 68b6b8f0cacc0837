// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/practice/HistoryCommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/practice/PracticeWindow.h"
#include "app/views/Symbols.h"
#include "platform/QtText.h"
#include "practice/Exchange.h"
#include "practice/PracticeLog.h"
#include "practice/Statistics.h"
#include "text/Clock.h"
#include "text/CommandLine.h"

namespace app {

namespace {

// Answers a request for the practice log as text, CSV or JSON. AsksForHistory looks at the raw
// arguments, RunHistoryCommand makes the application and the streams, and HistoryCommand checks
// the options, reads the sessions and writes them. Sessions are written only after both the
// options and the log have passed; a refusal or a problem goes to the error stream instead.
enum class Form { Text, Csv, Json };

// "2026-03-28T07:00:00+01:00  10 min  8x8x8  Stop  Tejas  Jupiter 9. denní".
QString Line(const practice::Session& s)
{
    QString rhythm = QStringLiteral("%1x%2x%3").arg(s.inhale).arg(s.hold).arg(s.exhale);
    // A rhythm without a rest keeps three numbers, such as 8x8x8; a rest of 4 makes it 8x8x8x4.
    if (s.rest > 0)
        rhythm += QStringLiteral("x%1").arg(s.rest);
    // One arg call fills all four places together, so a percent sign inside one text is not taken
    // for a place marker.
    QString line = QStringLiteral("%1  %2  %3  %4")
                       .arg(QString::fromStdString(practice::StartText(s)), PracticeDuration(s.seconds), rhythm,
                            QString::fromLatin1(practice::EndingKey(s.ending)));
    // Both are optional; when either is missing, the line ends after the ending and the hour is
    // left out too.
    if (s.tattva && s.planet)
        line += QStringLiteral("  %1  %2 %3. %4")
                    .arg(TattvaText(*s.tattva), PlanetText(*s.planet))
                    .arg(s.hourNumber)
                    .arg(s.night ? QStringLiteral("noční") : QStringLiteral("denní"));
    return line;
}

void WriteText(const std::vector<practice::Session>& sessions, QTextStream& out)
{
    const practice::Summary s = practice::Summarize(sessions, practice::DayOfStamp(CurrentStamp()));
    // Adding 30 before the division rounds to the nearest minute: 89 seconds give 1, 90 give 2.
    // Each total is rounded by itself.
    out << QStringLiteral(
               "Praxe: dnes %1 min, tento týden %2 min, tento měsíc %3 min, celkem %4 min v %5 cvičeních; "
               "řada %6, nejdelší %7\n")
               .arg((s.today.seconds + 30) / 60)
               .arg((s.week.seconds + 30) / 60)
               .arg((s.month.seconds + 30) / 60)
               .arg((s.all.seconds + 30) / 60)
               .arg(s.all.sessions)
               .arg(PracticeDays(s.currentStreak), PracticeDays(s.longestStreak));
    // Runs backwards, so the last session of the list is printed first.
    for (auto it = sessions.rbegin(); it != sessions.rend(); ++it)
        out << Line(*it) << '\n';
}

}  // namespace

bool AsksForHistory(int argc, char* argv[])
{
    // Starts at 1 to pass over the program's name. The 10 compared characters include the equals
    // sign, so "--historyx" does not match.
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "--history") == 0 || std::strncmp(argv[k], "--history=", 10) == 0)
            return true;
    return false;
}

int HistoryCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    static constexpr std::array<commandline::OptionSpec, 3> kKnown = {
        {{"--history", false}, {"--csv", false}, {"--json", false}}};
    std::vector<std::string> words;
    for (const QString& a : arguments.mid(1))
        words.push_back(a.toStdString());
    commandline::GivenOptions given;
    std::string refusal = commandline::ReadOptions(words, kKnown, given);
    // Tested only while nothing has been refused, so the message from ReadOptions is kept.
    if (refusal.empty() && given.Has("--csv") && given.Has("--json"))
        refusal = "--history chce --csv, nebo --json, ne obojí";
    if (!refusal.empty()) {
        err << "ombrava: " << QString::fromStdString(refusal) << Qt::endl;
        return 2;
    }
    const Form form = given.Has("--csv") ? Form::Csv : given.Has("--json") ? Form::Json : Form::Text;
    // A log never made has no sessions; asking for them does not make one.
    std::vector<practice::Session> sessions;
    if (QFileInfo::exists(QString::fromStdString(practice::CurrentPracticeStorage().path))) {
        practice::PracticeLog log;
        sessions = log.Sessions();
        // Asked after Sessions(), so a problem met while reading counts as well, and nothing has
        // gone to `out` yet.
        if (!log.Problem().empty()) {
            err << platform::QStringFromCp1250(log.Problem()) << '\n';
            return 1;
        }
    }
    if (form == Form::Csv)
        out << QString::fromStdString(practice::SessionsCsv(sessions));
    else if (form == Form::Json)
        out << QString::fromStdString(practice::SessionsJson(sessions));
    else
        WriteText(sessions, out);
    // The stream is the caller's and may hold text back; flushing hands it on before the exit code
    // is returned.
    out.flush();
    return 0;
}

int RunHistoryCommand(int argc, char* argv[])
{
    // Must exist before arguments() is called and live until the command returns.
    const QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return HistoryCommand(QCoreApplication::arguments(), out, err);
}

}  // namespace app
