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

#include "app/TableWays.h"
#include "app/Unit2.h"
#include "state/Deklar.h"
#include "text/Services.h"

namespace {

namespace fs = std::filesystem;

// 366 records, the sunrise wandering through the year so that the schedules differ.
void WriteAlmanac(const fs::path& file)
{
    static const int lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::ofstream out(file, std::ios::binary);
    int day = 0;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= lengths[m - 1]; ++d, ++day) {
            const int sunrise = 4 * 60 + 30 + (day * 7) % 200;
            const int sunset = 16 * 60 + (day * 5) % 250;
            auto time = [](int minutes) {
                const int mm = minutes % 60;
                return std::to_string(minutes / 60) + (mm < 10 ? ".0" : ".") + std::to_string(mm);
            };
            out << d << '.' << m << ".\r\n" << time(sunrise) << "\r\n" << time(sunset) << "\r\n";
        }
    }
}

// A working directory with both almanacs, its own settings file, and a form
// with the year and the summer-time days typed in.
class Setup {
public:
    Setup()
    {
        root_ = fs::temp_directory_path() / ("ombrava-bench-pdf-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "drive_c" / "dech");
        WriteAlmanac(root_ / "s.dat");
        fs::copy_file(root_ / "s.dat", root_ / "drive_c" / "dech" / "s.dat", fs::copy_options::overwrite_existing);
        ::setenv("OMBRAVA_DRIVE_C", (root_ / "drive_c").c_str(), 1);
        previous_ = fs::current_path();
        fs::current_path(root_);
        CurrentServices().dialogs = nullptr;
        CurrentServices().settingsFile = (root_ / "ombrava.ini").string();
        ResetDeklar();
        form_ = std::make_unique<TForm2>();
        form_->Edit2.SetText("2026");
        form_->Edit3.SetText("29.3.");
        form_->Edit4.SetText("25.10.");
    }
    ~Setup()
    {
        form_.reset();
        CurrentServices().settingsFile.clear();
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    TForm2& form() { return *form_; }
    QString pdf() const { return QString::fromStdString((root_ / "out.pdf").string()); }

private:
    fs::path root_;
    fs::path previous_;
    std::unique_ptr<TForm2> form_;
};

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
    Setup setup;
    const std::vector<int> months = Months(state.range(0) == 1);
    const bool withPdf = state.range(1) == 1;
    for (auto _ : state) {
        const app::MonthRuns runs = app::RunMonths(setup.form(), months);
        if (!runs.complete)
            state.SkipWithError("the run did not complete");
        if (withPdf && !app::WriteDaysPdf(runs.days, setup.pdf(), QStringLiteral("Tatvy")))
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
    Setup setup;
    const app::MonthRuns runs = app::RunMonths(setup.form(), Months(state.range(0) == 1));
    for (auto _ : state)
        if (!app::WriteDaysPdf(runs.days, setup.pdf(), QStringLiteral("Tatvy")))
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
