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

// A working directory with both almanacs and a window with the year typed in.
class Setup {
public:
    Setup()
    {
        root_ = fs::temp_directory_path() / ("ombrava-bench-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "drive_c" / "dech");
        WriteAlmanac(root_ / "s.dat");
        fs::copy_file(root_ / "s.dat", root_ / "drive_c" / "dech" / "s.dat", fs::copy_options::overwrite_existing);
        ::setenv("OMBRAVA_DRIVE_C", (root_ / "drive_c").c_str(), 1);
        previous_ = fs::current_path();
        fs::current_path(root_);
        CurrentServices().dialogs = nullptr;
        ResetDeklar();
        form_ = std::make_unique<TForm2>();
        form_->Edit2.SetText("2026");
        form_->Edit3.SetText("29.3.");
        form_->Edit4.SetText("25.10.");
        // Shown, so that the gauge is painted as in use.
        form_->show();
    }
    ~Setup()
    {
        form_.reset();
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    TForm2& form() { return *form_; }

private:
    fs::path root_;
    fs::path previous_;
    std::unique_ptr<TForm2> form_;
};

void BM_OneDayFile(benchmark::State& state)
{
    Setup setup;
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
    Setup setup;
    TForm2& form = setup.form();
    for (auto _ : state)
        form.Button12Click(nullptr);
}
BENCHMARK(BM_MonthOf31Days)->Unit(benchmark::kMillisecond);

void BM_WholeYear(benchmark::State& state)
{
    Setup setup;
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
