// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The breathing page's practice log: notes what an exercise is when it
// starts (the rhythm, the sound, the tattva and planetary hour then in
// force) and records it when it ends, if it ran long enough; shows the log's
// trouble in one line of the page, and tries again what waits.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "practice/PracticeLog.h"
#include "practice/Session.h"
#include "text/Conversions.h"

namespace app {

class PracticeWindow;

class PracticeCompanion : public QObject {
public:
    // `showLine` puts the log's line (Windows-1250; empty: nothing wrong) on the page.
    explicit PracticeCompanion(std::function<void(const std::string&)> showLine);
    ~PracticeCompanion() override;
    PracticeCompanion(const PracticeCompanion&) = delete;
    PracticeCompanion& operator=(const PracticeCompanion&) = delete;

    // An exercise began at `at` (the local clock) with rhythm `inhale` x
    // `hold` x `exhale` x `rest` seconds and the sound on or off.
    void Began(DateStamp at, int inhale, int hold, int exhale, int rest, bool sound);
    // The exercise ended at `at` after `seconds` of breathing (pauses not
    // counted) and `breaths` whole breaths; recorded when it ran 30 s or more.
    // Nothing when none runs.
    void Ended(practice::Ending how, DateStamp at, int seconds, int breaths);
    bool Running() const { return running_.has_value(); }
    // The log, made at the first call (its database opens at its first use).
    practice::PracticeLog& Log();
    // The Praxe window, made at the first call (hidden).
    PracticeWindow& Window();
    // Shows the Praxe window (raised) with what the log holds now; hides it when shown.
    void ToggleWindow();
    void ShowWindow();

private:
    void LogChanged();
    std::function<void(const std::string&)> showLine_;
    std::optional<practice::Session> running_;
    DateStamp runningSince_ = 0;
    std::unique_ptr<practice::PracticeLog> log_;
    std::unique_ptr<PracticeWindow> window_;
    QTimer retry_;  // while sessions wait for the database
};

// The offset from UTC in minutes of the system's zone at a local moment.
int UtcOffsetMinutesAt(DateStamp local);

}  // namespace app
