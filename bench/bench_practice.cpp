// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice log's costs: the Praxe window opened and painted over ten
// years of daily sessions (7,300 rows, read from the database anew each
// time), and one session recorded (a transaction of its own, on the disk
// when it ends). The database lives beside the benchmark, on the build
// folder's disk, not in a memory file system.
#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/practice/PracticeWindow.h"
#include "practice/PracticeLog.h"
#include "practice/Statistics.h"
#include "text/Services.h"

namespace {

constexpr int kYears = 10;

practice::Session Daily(int day)
{
    practice::Session s;
    s.localStart = (std::int64_t{20000} + day) * 86400 + 6 * 3600 + (day * 37) % 7200;
    s.offsetMinutes = 60;
    s.seconds = 600 + (day * 97) % 1800;
    s.pausedSeconds = day % 7 == 0 ? 45 : 0;
    s.breaths = s.seconds / 24;
    s.inhale = s.hold = s.exhale = 8;
    s.sound = day % 3 != 0;
    s.ending = static_cast<practice::Ending>(day % 3);
    s.tattva = static_cast<Tattva>(day % TattvaKinds);
    s.planet = static_cast<Planet>(day % PlanetKinds);
    s.hourNumber = 1 + day % 12;
    return s;
}

class Database {
public:
    explicit Database(const char* name)
        : folder_(QCoreApplication::applicationDirPath() +
                  QStringLiteral("/%1-%2").arg(QLatin1String(name)).arg(::getpid())),
          storage_(
              practice::PracticeStorage{(folder_ + QStringLiteral("/praxe.sqlite")).toStdString(),
                                        practice::ModuleFiles({QStringLiteral(OMBRAVA_PRACTICE_MODULE_BUILD_DIR)})})
    {}
    ~Database() { QDir(folder_).removeRecursively(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

private:
    QString folder_;
    practice::ScopedPracticeStorage storage_;
};

void BM_PracticeWindowOpens(benchmark::State& state)
{
    const Database db("bench-praxe-window");
    {
        practice::PracticeLog log;
        std::vector<practice::Session> sessions;
        for (int day = 0; day < kYears * 365; ++day) {
            sessions.push_back(Daily(day));
            sessions.push_back(Daily(day));
            sessions.back().localStart += 12 * 3600;
        }
        log.Import(sessions);
    }
    ScopedServices services;
    services->clock = [] { return 25569.0 + 20000 + kYears * 365; };
    for (auto _ : state) {
        practice::PracticeLog log;
        app::PracticeWindow window(log);
        window.Refresh();
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.RowCount());
        if (window.RowCount() != 2 * kYears * 365)
            state.SkipWithError("not every session read");
    }
}
BENCHMARK(BM_PracticeWindowOpens)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_RecordSession(benchmark::State& state)
{
    const Database db("bench-praxe-record");
    practice::PracticeLog log;
    int day = 0;
    log.Record(Daily(day++));  // the module loaded, the file made
    for (auto _ : state) {
        if (!log.Record(Daily(day++)))
            state.SkipWithError("not recorded");
    }
}
BENCHMARK(BM_RecordSession)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
