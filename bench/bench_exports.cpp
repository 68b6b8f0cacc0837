// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The exports as they reach the disk: a month's UTF-8 copies (31 files), a
// year's (365) and one month's PDF written from its bytes, each over the
// files of the round before. Every file is written beside its target,
// flushed, and renamed over it, the folder flushed after; the figures show
// what the flushes cost against the writes they follow.
//
// Run it on the disk the user writes to, not on a tmpfs, where a flush costs
// nothing: TMPDIR=/some/disk/folder build/default/bench/bench_exports

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QString>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "app/tables/TableExports.h"
#include "app/window/TableWays.h"
#include "text/FileSystem.h"

namespace {

// The file system with its flushes left out, to see what they cost.
class NoFlushes : public PassingFileSystem {
public:
    int Sync(int) override { return 0; }
    int SyncFolder(const std::string&) override { return 0; }
};

// Leaves the flushes out for its lifetime when `skip`.
class MaybeNoFlushes {
public:
    explicit MaybeNoFlushes(bool skip)
    {
        if (skip)
            installed_.emplace(files_);
    }

private:
    NoFlushes files_;
    std::optional<ScopedFileSystem> installed_;
};

std::vector<int> Months(bool wholeYear)
{
    if (!wholeYear)
        return {2};  // March, 31 days
    std::vector<int> months(12);
    std::iota(months.begin(), months.end(), 0);
    return months;
}

// range(0): 0 a month's copies, 1 the year's; range(1): 1 the flushes left
// out (what the writes cost without them).
void BM_Utf8Copies(benchmark::State& state)
{
    bench::Setup setup("ombrava-bench-exports", false);
    const MaybeNoFlushes flushes(state.range(1) == 1);
    const QString folder = QString::fromStdString((setup.root() / "kopie").string());
    const app::MonthRuns runs = app::RunMonths(setup.form(), Months(state.range(0) == 1));
    if (!runs.complete)
        state.SkipWithError("the run did not complete");
    for (auto _ : state)
        if (!app::WriteUtf8Copies(runs.days, "2026", folder))
            state.SkipWithError("the copies were not written");
    state.counters["files"] = static_cast<double>(runs.days.size());
}
BENCHMARK(BM_Utf8Copies)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"year", "noflush"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// One month's PDF, its bytes made once, written over the one before;
// range(0) as range(1) of the copies.
void BM_PdfFile(benchmark::State& state)
{
    bench::Setup setup("ombrava-bench-exports", false);
    const MaybeNoFlushes flushes(state.range(0) == 1);
    const QString pdf = QString::fromStdString((setup.root() / "2026-03.pdf").string());
    const app::MonthRuns runs = app::RunMonths(setup.form(), Months(false));
    if (!runs.complete || !app::WriteDaysPdf(runs.days, pdf, QStringLiteral("Tatvy")))
        state.SkipWithError("the PDF was not made");
    QFile file(pdf);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state)
        if (!app::WriteWhole(pdf, bytes))
            state.SkipWithError("the PDF was not written");
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PdfFile)->Arg(0)->Arg(1)->ArgName("noflush")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
