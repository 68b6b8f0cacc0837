// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of one idle tick of the "Dech" page while an exercise runs: the clock,
// the stopwatch, the total time, the gauge and the phase name are redrawn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

#include <memory>
#include <string>

#include "app/window/Unit2.h"
#include "state/Deklar.h"
#include "text/Failure.h"

namespace {

// Loads the twelve bitmaps from the data folder; false when they are missing.
bool LoadBitmaps(DigitImages& images, std::string& error)
{
    const std::string dir = OMBRAVA_DATA_DIR "/";
    try {
        images.LoadSegments(dir);
        images.LoadDigits(dir);
    } catch (const ConversionError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// A window with the "Dech" page as start-up leaves it, and the exercise started.
std::unique_ptr<TForm2> RunningExercise(benchmark::State& state, bool shown)
{
    ResetDeklar();
    auto form = std::make_unique<TForm2>();
    std::string error;
    if (!LoadBitmaps(form->Digits(), error)) {
        state.SkipWithError(("bitmaps: " + error).c_str());
        return nullptr;
    }
    BreathLimit = 7;
    HoldLimit = 7;
    form->Image1.Draw(*form->Digits().SegmentBlank, 0, 0);
    if (shown) {
        form->show();
        form->Notebook1.SetActivePage("Dech");
        QApplication::processEvents();
    }
    form->Button1Click(nullptr);
    return form;
}

// The tick alone; repaints it schedules pile up unprocessed (Qt merges them).
void BM_IdleTick(benchmark::State& state)
{
    auto form = RunningExercise(state, false);
    if (!form)
        return;
    bool done = false;
    for (auto _ : state) {
        form->AppIdle(nullptr, done);
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_IdleTick);

// The tick followed by the event processing that paints what it changed, as
// the platform's idle timer does it in the shown window.
void BM_IdleTickAndPaint(benchmark::State& state)
{
    auto form = RunningExercise(state, true);
    if (!form)
        return;
    bool done = false;
    for (auto _ : state) {
        form->AppIdle(nullptr, done);
        QApplication::processEvents();
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_IdleTickAndPaint);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
