// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A month's and a year's PDF against the day files alone: the month runs as
// the button's context menu and the table window make them (RunMonths), with
// and without the PDF of the days, and the PDF alone from the day files
// already made. Goal: the PDF adds less than the tables themselves take.
//
// Measured on the development machine (2 cores shared with four other
// developers' builds, -O2, offscreen), medians of three runs of the builds
// before and after the glyph-run pages, interleaved, CPU time in ms:
//                          day files   PDF alone   with the PDF
//   month (31 days) before     31.5        73.1         93.4
//                   after      31.5        43.8         76.9
//   year (365 days) before    465.6       747.5       1123.4
//                   after     469.5       383.8        883.9
// For the year the goal is met: the PDF adds 0.9 times what the tables take
// (before: 1.4), and alone it takes 0.8 times (before: 1.6). For a month it
// is not: it adds 1.4 times (before: 2.0), since some 10 ms of it are spent
// once per file embedding the three font subsets, which Qt hints glyph by
// glyph. A page costs about 1 ms: over a quarter packing the page stream
// (zlib, at a level QPdfWriter does not offer to change), a quarter writing
// one position per glyph of the rows, the rest the day picture and reading
// the day file.
//
// What the user waits for is the wall time, so the pages are now painted on
// a second thread beside the run (pdf:2) instead of after it (pdf:1). The
// same machine under a load of about 4.4 on its 2 cores, medians of three
// runs of the builds before and after, interleaved, ms (CPU of the whole
// process, both threads):
//                               day files     PDF after     PDF beside
//                               wall   CPU    wall   CPU    wall   CPU
//   month (31 days)  before     77.6  30.2   157.6  64.6      -     -
//                    after      86.4  30.1   157.8  67.7   131.4  83.7
//   year (365 days)  before   1066.9 416.3  1489.6 732.9      -     -
//                    after     903.4 411.9  1369.6 731.5  1290.3 878.0
// The month's PDF now adds 0.52 times the wall time of its day files (PDF
// after: 0.83 in the same build, 1.03 before), the year's 0.43 (after: 0.52).
// It costs more CPU than painting afterwards, about 16 ms a month and 150 ms
// a year (a fifth), not yet taken apart; likely causes: the painting thread
// is new for each PDF and loads its fonts anew (Qt keeps its font engines
// per thread), and two threads running at once share the caches. The wall times swing by a quarter between runs on this
// loaded machine; the day files themselves wait as much on the load and the disk as they work, which is the time the
// second thread fills.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchSetup.h"
#include "app/tables/PdfPainting.h"
#include "app/window/TableWays.h"
#include "app/window/Unit2.h"
#include "state/Deklar.h"
#include "text/Services.h"

namespace {

std::vector<int> Months(bool wholeYear)
{
    if (!wholeYear)
        return {2};  // March, 31 days
    std::vector<int> months(12);
    std::iota(months.begin(), months.end(), 0);
    return months;
}

// range(0): 0 a month, 1 the year; range(1): 0 the day files alone, 1 with
// the PDF made afterwards, 2 with the PDF painted beside the run on a second
// thread (what the window and the command line do). Wall time is the figure
// the user waits for; the CPU time is the whole process's, both threads.
void BM_DayFiles(benchmark::State& state)
{
    bench::Setup setup("ombrava-bench-pdf", false);
    const QString pdf = QString::fromStdString((setup.root() / "out.pdf").string());
    const std::vector<int> months = Months(state.range(0) == 1);
    const auto pdfWay = state.range(1);
    for (auto _ : state) {
        if (pdfWay == 2) {
            const app::PdfRun run = app::RunMonthsToPdf(setup.form(), months, pdf, QStringLiteral("Tatvy"));
            if (!run.runs.complete || !run.written)
                state.SkipWithError("the run or its PDF did not complete");
            continue;
        }
        const app::MonthRuns runs = app::RunMonths(setup.form(), months);
        if (!runs.complete)
            state.SkipWithError("the run did not complete");
        if (pdfWay == 1 && !app::WriteDaysPdf(runs.days, pdf, QStringLiteral("Tatvy")))
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(BM_DayFiles)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"year", "pdf"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2.0);

// The PDF alone, from the day files of one run: painted on the painting
// thread, the GUI thread waiting, so the CPU time is the whole process's.
void BM_PdfAlone(benchmark::State& state)
{
    bench::Setup setup("ombrava-bench-pdf", false);
    const QString pdf = QString::fromStdString((setup.root() / "out.pdf").string());
    const app::MonthRuns runs = app::RunMonths(setup.form(), Months(state.range(0) == 1));
    for (auto _ : state)
        if (!app::WriteDaysPdf(runs.days, pdf, QStringLiteral("Tatvy")))
            state.SkipWithError("the PDF was not written");
}
BENCHMARK(BM_PdfAlone)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("year")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As in the program: one painting thread, ended before the application.
    const app::ScopedPaintingThread painting;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
