// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Day files: one day, one month of 31 days, a whole year of twelve months,
// each with its day analyses, minute tables and compression, in a scratch
// working directory with a generated almanac.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>

#include "BenchSetup.h"
#include "app/window/Unit2.h"
#include "state/Deklar.h"
#include "text/Services.h"

namespace {

void BM_OneDayFile(benchmark::State& state)
{
    bench::Setup setup("ombrava-bench", true);
    TForm2& form = setup.form();
    for (auto _ : state) {
        form.Edit1.SetText("14.12.");
        SingleDayMode = true;
        form.Panel5DblClick(nullptr);
        SingleDayMode = false;
    }
}
BENCHMARK(BM_OneDayFile)->Unit(benchmark::kMillisecond);

void BM_MonthOf31Days(benchmark::State& state)
{
    bench::Setup setup("ombrava-bench", true);
    TForm2& form = setup.form();
    for (auto _ : state)
        form.Button12Click(nullptr);
}
BENCHMARK(BM_MonthOf31Days)->Unit(benchmark::kMillisecond);

void BM_WholeYear(benchmark::State& state)
{
    bench::Setup setup("ombrava-bench", true);
    TForm2& form = setup.form();
    void (TForm2::*const months[])(QObject*) = {
        &TForm2::Button4xClick, &TForm2::Button11Click, &TForm2::Button12Click, &TForm2::Button13Click,
        &TForm2::Button14Click, &TForm2::Button15Click, &TForm2::Button16Click, &TForm2::Button17Click,
        &TForm2::Button18Click, &TForm2::Button19Click, &TForm2::Button20Click, &TForm2::Button21Click,
    };
    for (auto _ : state)
        for (auto month : months)
            (form.*month)(nullptr);
}
BENCHMARK(BM_WholeYear)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
