// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The breathing page's practice log: notes what an exercise is when it
// starts (the rhythm, the sound, the tattva and planetary hour then in
// force) and records it when it ends, if it ran long enough; shows the log's
// trouble in one line of the page, and tries again what waits.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "practice/PracticeLog.h"
#include "practice/Reminders.h"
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

    // True when the settings hold a reminder or a day's goal: the page then
    // makes the companion at start, so that they work without an exercise.
    static bool RemindersWanted();
    // The reminders and the day's goal as remembered (all off by default).
    const practice::ReminderChoices& Reminders() const { return reminders_; }
    // Remembers new choices and plans the next minute when any reminder is on.
    void SetReminders(const practice::ReminderChoices& choices);
    // Reads the remembered choices and plans as SetReminders does.
    void StartReminders();
    // Gives the reminders due at the clock's minute through Nyní's notices
    // (the timer calls it a little after each whole minute).
    void RemindNow();
    // Milliseconds until the next minute's reminders; -1 when none is on.
    int MsUntilNextReminder() const;
    // "Cíl dne: 12 z 20 min" of the clock's day; empty without a goal.
    QString GoalText();
    // What a reminder's "Začít dech" does: the page puts its own here (the
    // Dech page opened, the chosen rhythm started).
    std::function<void()> startExercise = [] {};
    // Asks for the reminders and the goal in their dialog; tests answer here.
    std::function<bool(QWidget* parent, practice::ReminderChoices& choices)> askReminders;

private:
    void LogChanged();
    std::function<void(const std::string&)> showLine_;
    std::optional<practice::Session> running_;
    DateStamp runningSince_ = 0;
    std::unique_ptr<practice::PracticeLog> log_;
    std::unique_ptr<PracticeWindow> window_;
    void PlanReminders();
    QTimer retry_;  // while sessions wait for the database
    practice::ReminderChoices reminders_;
    QTimer reminderTimer_;
};

// The offset from UTC in minutes of the system's zone at a local moment.
int UtcOffsetMinutesAt(DateStamp local);

}  // namespace app
