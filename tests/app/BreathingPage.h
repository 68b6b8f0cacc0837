// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The "Dech" page as start-up leaves it (rhythm 8x8x8, stopped, remembered
// choices read from a scratch settings file), a clock the test sets in
// seconds after 10:00:00, and a recorder of the cues with the second at which
// each was played.

#include <QString>
#include <QStringList>
#include <QtTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DigitCells.h"
#include "TestSupport.h"
#include "app/window/Unit2.h"
#include "platform/CueOutput.h"
#include "platform/RhythmDialog.h"
#include "state/Deklar.h"
#include "text/Clock.h"
#include "text/Cp1250.h"
#include "text/Services.h"

namespace breathing {

inline const std::string kInhale = "Nádech";
inline const std::string kHold = "Dechová zádrž";
inline const std::string kExhale = "Výdech";

// Every cue as "<name>@<seconds after the base>", the moment it is played
// for; the stream's openings and closings as "open@<seconds>" and "close".
class CueRecorder : public platform::CueOutput {
public:
    explicit CueRecorder(DateStamp base) : base_(base), installed_(*this) {}

    void Play(platform::Cue cue, DateStamp at) override
    {
        static const char* const names[] = {"inhale", "hold", "exhale", "bell"};
        played << QStringLiteral("%1@%2").arg(QLatin1String(names[static_cast<int>(cue)])).arg(seconds(at), 0, 'f', 2);
    }
    void Open(DateStamp at) override { stream << QStringLiteral("open@%1").arg(seconds(at), 0, 'f', 2); }
    void Close() override { stream << QStringLiteral("close"); }
    void SetVolume(int percent) override { volume = percent; }

    QStringList played;
    QStringList stream;
    int volume = -1;

private:
    double seconds(DateStamp at) const { return (at - base_) * 86400.0; }
    DateStamp base_;
    platform::ScopedCueOutput installed_;
};

// What the page shows, as one comparable text.
struct Displays {
    std::string clock, total, stopwatch, phase;
    int gauge = 0;
    bool operator==(const Displays&) const = default;
    QString text() const
    {
        return QStringLiteral("clock %1 total %2 stopwatch %3 gauge %4 phase '%5'")
            .arg(QString::fromStdString(clock), QString::fromStdString(total), QString::fromStdString(stopwatch))
            .arg(gauge)
            .arg(QString::fromStdString(phase));
    }
};

class Page {
public:
    // `at` is the clock's start, seconds after 10:00:00 on 14.12.2024.
    explicit Page(double at = 0)
        : clock_(EncodeDate(2024, 12, 14) + EncodeTime(10, 0, 0, 0)), base_(clock_.now), cues(base_)
    {
        ResetDeklar();
        Closing = false;
        this->at(at);
        digitcells::WriteBitmapFiles();
        form = std::make_unique<TForm2>();
        digitcells::LoadBitmaps(form->Digits());
        form->ResetBreathing();
        form->LoadSettings();
    }

    ~Page()
    {
        form.reset();
        Closing = false;
    }

    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    void at(double seconds) { clock_.now = base_ + seconds / 86400.0; }
    double now() const { return (clock_.now - base_) * 86400.0; }

    bool tickAt(double seconds)
    {
        at(seconds);
        bool done = !Closing;
        form->AppIdle(nullptr, done);
        return done;
    }

    // Ticks every `step` seconds from `from` up to `to` (both included).
    template <typename Check>
    void run(double from, double to, double step, Check check)
    {
        const long n = std::lround((to - from) / step);
        for (long i = 0; i <= n; ++i) {
            const double t = from + static_cast<double>(i) * step;
            tickAt(t);
            check(t);
        }
    }
    void run(double from, double to, double step)
    {
        run(from, to, step, [](double) {});
    }

    // A preset's handler, by the number of its button (5 to 9).
    void preset(int button)
    {
        switch (button) {
        case 5: form->Button5Click(nullptr); break;
        case 6: form->Button6Click(nullptr); break;
        case 7: form->Button7Click(nullptr); break;
        case 8: form->Button8Click(nullptr); break;
        case 9: form->Button9Click(nullptr); break;
        default: QFAIL("no such preset");
        }
    }

    void start() { form->Button1Click(nullptr); }
    void stop() { form->Button2Click(nullptr); }
    void pause() { form->Button3Click(nullptr); }

    std::string phase() const { return ToUtf8(form->Label3.Caption()); }
    std::string stopwatch() const { return digitcells::Stopwatch(*form); }
    std::string total() const { return digitcells::Total(*form); }
    std::string clock() const { return digitcells::Clock(*form); }
    int gauge() const { return form->Gauge1.Progress(); }

    bool presetsEnabled(bool enabled) const
    {
        for (const platform::Button* b :
             {&form->Button5, &form->Button6, &form->Button7, &form->Button8, &form->Button9})
            if (b->Enabled() != enabled)
                return false;
        return true;
    }

    // Sets the user's own rhythm through its dialog, which the test answers.
    void ownRhythm(int inhale, int hold, int exhale, int rest = 0)
    {
        const platform::ScopedRhythmAsker answer([=](Rhythm& r) {
            r = {inhale, hold, exhale, rest};
            return true;
        });
        form->OwnRhythmEdit(nullptr);
    }

    Displays displays() const { return {clock(), total(), stopwatch(), phase(), gauge()}; }

    ScratchDir scratch;

private:
    ClockOverride clock_;
    DateStamp base_;

public:
    CueRecorder cues;
    std::unique_ptr<TForm2> form;
};

}  // namespace breathing
