// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A month's and a year's PDF against the day files alone: the month runs as
// the button's context menu and the table window make them (RunMonths), with
// and without the PDF of the days afterwards, and the PDF alone from the day
// files already made. Goal: the PDF adds less than the tables themselves take.
//
// Measured on the development machine (2 cores shared with other builds,
// -O2, offscreen), wall time / CPU time, the day picture on every page:
//   month (31 days):  day files  48 / 28 ms, with the PDF  104 / 99 ms,
//                     PDF alone  78 / 68 ms
//   year (365 days):  day files 420 / 383 ms, with the PDF 1090 / 1049 ms,
//                     PDF alone 762 / 702 ms
// The goal is not met: the PDF takes about 1.8 times the tables' time. A page
// costs some 2 ms CPU, most of it in Qt's text shaping and in zlib packing the
// page streams (QPdfWriter offers no lower compression); laying the pages out
// with QTextDocument instead took four times as long.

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
#include "app/TableWays.h"
#include "app/Unit2.h"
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

// range(0): 0 a month, 1 the year; range(1): 1 with the PDF afterwards.
void BM_DayFiles(benchmark::State& state)
{
    bench::Setup setup("ombrava-bench-pdf", false);
    const QString pdf = QString::fromStdString((setup.root() / "out.pdf").string());
    const std::vector<int> months = Months(state.range(0) == 1);
    const bool withPdf = state.range(1) == 1;
    for (auto _ : state) {
        const app::MonthRuns runs = app::RunMonths(setup.form(), months);
        if (!runs.complete)
            state.SkipWithError("the run did not complete");
        if (withPdf && !app::WriteDaysPdf(runs.days, pdf, QStringLiteral("Tatvy")))
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(BM_DayFiles)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"year", "pdf"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The PDF alone, from the day files of one run.
void BM_PdfAlone(benchmark::State& state)
{
    bench::Setup setup("ombrava-bench-pdf", false);
    const QString pdf = QString::fromStdString((setup.root() / "out.pdf").string());
    const app::MonthRuns runs = app::RunMonths(setup.form(), Months(state.range(0) == 1));
    for (auto _ : state)
        if (!app::WriteDaysPdf(runs.days, pdf, QStringLiteral("Tatvy")))
            state.SkipWithError("the PDF was not written");
}
BENCHMARK(BM_PdfAlone)->Arg(0)->Arg(1)->ArgName("year")->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
