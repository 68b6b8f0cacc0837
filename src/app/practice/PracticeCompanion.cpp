// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/practice/PracticeCompanion.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/now/NowSource.h"
#include "app/now/NowSeams.h"
#include "app/place/PlaceZone.h"
#include "app/practice/PracticeRemindersDialog.h"
#include "app/practice/PracticeWindow.h"
#include "platform/Settings.h"
#include "practice/Statistics.h"
#include "text/Clock.h"
#include "zones/TimeZones.h"

namespace app {

namespace {

// Follows one breathing exercise from start to finish, keeps the log it lands in, and runs a
// minute-by-minute timer for reminders. What is true at the start is held in memory until the end,
// when a long enough exercise goes to the log. The log and the window are made on demand, and the
// log's change callback drives the line on the page, the retry timer and a visible window.
// Reminder choices live both in memory and in the settings, and a change to them replans the
// timer.
constexpr int kRetryMs = 60 * 1000;
constexpr int kMsPerMinute = 60 * 1000;
constexpr int kPastTheMinuteMs = 200;  // the reminders' check a little after the minute begins

namespace settings = platform::settings;

// The keys of the reminders' choices, in the order of
// practice::ReminderChoicesToSettings' values.
constexpr std::array<const settings::IntKey*, practice::kReminderValueCount> kReminderKeys = {
    &settings::kPracticeDaily,      &settings::kPracticeDailyMinute, &settings::kPracticeTattvas,
    &settings::kPracticePlanets,    &settings::kPracticeHours,       &settings::kPracticeAhead,
    &settings::kPracticeGoalMinutes};

// The settings' fallbacks must equal a default-constructed ReminderChoices, so that a user who
// never opened the dialog gets the same choices either way. Changing a default on one side alone
// stops the build here.
constexpr practice::ReminderChoices kNoReminders;
static_assert(settings::kPracticeDaily.fallback == (kNoReminders.daily ? 1 : 0) &&
              settings::kPracticeDailyMinute.fallback == kNoReminders.dailyMinute &&
              settings::kPracticeTattvas.fallback == static_cast<int>(kNoReminders.tattvas) &&
              settings::kPracticePlanets.fallback == static_cast<int>(kNoReminders.planets) &&
              settings::kPracticeHours.fallback == static_cast<int>(kNoReminders.hours) &&
              settings::kPracticeAhead.fallback == kNoReminders.ahead &&
              settings::kPracticeGoalMinutes.fallback == kNoReminders.goalMinutes);

// Reads the keys in kReminderKeys' order, because ReminderChoicesFromSettings tells the values
// apart by their position alone.
std::vector<int> RememberedReminderValues()
{
    const platform::Settings& stored = platform::AppSettings();
    std::vector<int> values(kReminderKeys.size());
    std::transform(kReminderKeys.begin(), kReminderKeys.end(), values.begin(),
                   [&stored](const settings::IntKey* key) { return stored.Get(*key); });
    return values;
}

// A span counts days, so it is rounded to whole milliseconds before the seconds are cut. 90 s is
// 1/960 of a day and may come out as 89999.9999 ms; rounding gives 90000 and then 90, where plain
// truncation could give 89.
int WholeSecondsOf(DateStamp span) { return static_cast<int>(std::llround(span * 86400000.0) / 1000); }

}  // namespace

// Takes the offset in force at that local date and time, summer time included, not today's. An
// empty zone id falls back to Qt's system zone, and an invalid zone or moment gives 0. An offset
// of 19800 s comes out as 330.
int UtcOffsetMinutesAt(DateStamp local)
{
    const std::string id = zones::SystemZoneId();
    const QTimeZone zone = id.empty() ? QTimeZone::systemTimeZone() : QTimeZone(QByteArray::fromStdString(id));
    const DateParts d = DateFields(local);
    const TimeParts t = TimeFields(local);
    const QDateTime at(QDate(d.year, d.month, d.day), QTime(t.hours, t.minutes, t.seconds), zone);
    return zone.isValid() && at.isValid() ? at.offsetFromUtc() / 60 : 0;
}

PracticeCompanion::PracticeCompanion(std::function<void(const std::string&)> showLine) : showLine_(std::move(showLine))
{
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] { Log().Flush(); });
    // Single shot, because each run plans the next one from the clock; the delays so never add up
    // to a drift from the start of the minute.
    reminderTimer_.setSingleShot(true);
    connect(&reminderTimer_, &QTimer::timeout, this, [this] {
        RemindNow();
        PlanReminders();
    });
    // The caller's choices are overwritten only after the dialog is accepted; on cancel they stay
    // as they were and the answer is false.
    askReminders = [](QWidget* parent, practice::ReminderChoices& choices) {
        PracticeRemindersDialog dialog(parent);
        dialog.SetChoices(choices);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        choices = dialog.Choices();
        return true;
    };
}

PracticeCompanion::~PracticeCompanion()
{
    // The log tries once more to write what still waits when it ends; that
    // try reports to nobody, since the timers and the window are going too.
    window_.reset();
    // Taken away before the log goes: LogChanged reads log_, which must not happen while the log
    // is being destroyed.
    if (log_)
        log_->onChange = nullptr;
    log_.reset();
}

practice::PracticeLog& PracticeCompanion::Log()
{
    if (!log_) {
        log_ = std::make_unique<practice::PracticeLog>();
        log_->onChange = [this] { LogChanged(); };
    }
    return *log_;
}

// Each change while sessions wait starts the minute's wait again, and an empty queue ends the
// retries. A hidden window is left alone, since ShowWindow refreshes it anyway.
void PracticeCompanion::LogChanged()
{
    if (showLine_)
        showLine_(log_->Problem());
    if (log_->Waiting() > 0)
        retry_.start(kRetryMs);
    else
        retry_.stop();
    if (window_ && window_->isVisible())
        window_->Refresh();
}

// The rhythm and the hour are noted now because they describe the start, and Ended adds the rest.
// When the answer failed, the tattva and hour fields keep their defaults and the session is still
// kept. A second call before Ended replaces the first exercise without recording it.
void PracticeCompanion::Began(DateStamp at, int inhale, int hold, int exhale, int rest, bool sound)
{
    practice::Session s;
    s.localStart = practice::LocalSecondsOf(at);
    s.offsetMinutes = UtcOffsetMinutesAt(at);
    s.inhale = inhale;
    s.hold = hold;
    s.exhale = exhale;
    s.rest = rest;
    s.sound = sound;
    const NowAnswer answer = AnswerAtStamp(at, 0);
    if (answer.failure.empty()) {
        s.tattva = answer.tattva;
        s.planet = answer.planet;
        s.hourNumber = answer.hourNumber;
        s.night = answer.night;
    }
    running_ = s;
    runningSince_ = at;
}

// The running exercise is cleared before its length is checked, so one that is too short is
// dropped and cannot be ended twice.
void PracticeCompanion::Ended(practice::Ending how, DateStamp at, int seconds, int breaths)
{
    if (!running_)
        return;
    practice::Session s = *running_;
    running_.reset();
    if (seconds < practice::kShortestKept)
        return;
    s.seconds = seconds;
    // Pauses are what the clock shows beyond the breathing: begun at 10:00:00 and ended at
    // 10:12:30 is 750 s, so 600 s of breathing leaves 150 s. The lower bound keeps it at 0 when
    // the breathing count exceeds the clock's span.
    s.pausedSeconds = std::max(0, WholeSecondsOf(at - runningSince_) - seconds);
    s.breaths = breaths;
    s.ending = how;
    Log().Record(s);
}

PracticeWindow& PracticeCompanion::Window()
{
    if (!window_) {
        window_ = std::make_unique<PracticeWindow>(Log());
        window_->goalText = [this] { return GoalText(); };
        window_->onReminders = [this] {
            // The dialog edits a copy, so cancelling leaves the choices in force untouched. The
            // window is refreshed afterwards because its goal line may have changed.
            practice::ReminderChoices choices = reminders_;
            if (askReminders(window_.get(), choices))
                SetReminders(choices);
            window_->Refresh();
        };
    }
    return *window_;
}

void PracticeCompanion::ToggleWindow()
{
    if (window_ && window_->isVisible())
        window_->hide();
    else
        ShowWindow();
}

void PracticeCompanion::ShowWindow()
{
    PracticeWindow& window = Window();
    Log().Flush();  // what waits goes in, if it can now
    window.Refresh();
    window.show();
    window.raise();
    window.activateWindow();
}

// The goal is tested apart from Any because it needs no timer, yet still needs the companion for
// its text.
bool PracticeCompanion::RemindersWanted()
{
    const practice::ReminderChoices c = practice::ReminderChoicesFromSettings(RememberedReminderValues());
    return c.Any() || c.goalMinutes > 0;
}

void PracticeCompanion::StartReminders()
{
    reminders_ = practice::ReminderChoicesFromSettings(RememberedReminderValues());
    PlanReminders();
}

void PracticeCompanion::SetReminders(const practice::ReminderChoices& choices)
{
    reminders_ = choices;
    const std::vector<int> values = practice::ReminderChoicesToSettings(choices);
    platform::Settings& stored = platform::AppSettings();
    // Both sizes bound the loop, and position i must mean the same choice in the values and in
    // kReminderKeys.
    for (std::size_t i = 0; i < values.size() && i < kReminderKeys.size(); ++i)
        stored.Set(*kReminderKeys[i], values[i]);
    PlanReminders();
}

// At 12:34:45.300 this is 60000 - 45300 + 200 = 14900 ms, which lands at 12:35:00.200. The extra
// 200 ms keep a slightly early timer from still seeing the old minute.
int PracticeCompanion::MsUntilNextReminder() const
{
    if (!reminders_.Any())
        return -1;
    const TimeParts t = TimeFields(CurrentStamp());
    return kMsPerMinute - (t.seconds * 1000 + t.milliseconds) + kPastTheMinuteMs;
}

void PracticeCompanion::PlanReminders()
{
    const int ms = MsUntilNextReminder();
    if (ms < 0)
        reminderTimer_.stop();
    else
        reminderTimer_.start(ms);
}

void PracticeCompanion::RemindNow()
{
    if (!reminders_.Any())
        return;
    const DateStamp now = CurrentStamp();
    const DateParts d = DateFields(now);
    const TimeParts t = TimeFields(now);
    const int minuteOfDay = t.hours * 60 + t.minutes;
    // Asked a minute before, so that a change beginning now is still among the next ones.
    const NowAnswer answer = AnswerAtStamp(now - 1.0 / 1440, 8);
    const SummerClock clock = SummerClockOf(PlaceZoneId(), d.year);
    const StandardMinute standard = clock.FromLocal(MinuteIndex(d.year, d.month, d.day, minuteOfDay));
    // The log is read only when the daily reminder is due.
    bool dayHasSession = false;
    // The minute must match exactly: a reminder set for 18:30 is minute 1110 and is due only in
    // the run that sees 1110.
    if (reminders_.daily && minuteOfDay == reminders_.dailyMinute) {
        const std::int64_t today = practice::DayOfStamp(now);
        for (const practice::Session& s : Log().Sessions())
            dayHasSession = dayHasSession || practice::LocalDay(s) == today;
    }
    const std::vector<NowChange> none;
    // After a failed answer an empty list is passed, so that no change is taken from it.
    const std::vector<practice::Reminder> due = practice::RemindersAt(reminders_, standard, minuteOfDay, dayHasSession,
                                                                      answer.failure.empty() ? answer.next : none);
    // The action looks up startExercise when it is used, so a function the page sets later still
    // takes effect.
    for (const practice::Reminder& r : due)
        (*NoticeSlot())
            .NotifyWithAction(QString::fromStdString(r.title), QString::fromStdString(r.text),
                              QStringLiteral("Začít dech"), [this] { startExercise(); });
}

QString PracticeCompanion::GoalText()
{
    if (reminders_.goalMinutes <= 0)
        return {};
    const practice::Summary s = practice::Summarize(Log().Sessions(), practice::DayOfStamp(CurrentStamp()));
    // Rounded to the nearest minute, and the goal is judged on the rounded number: 1170 s is 19.5
    // min, shows as 20 and meets a goal of 20.
    const int minutes = (s.today.seconds + 30) / 60;
    return QStringLiteral("Cíl dne: %1 z %2 min%3")
        .arg(minutes)
        .arg(reminders_.goalMinutes)
        .arg(minutes >= reminders_.goalMinutes ? QStringLiteral(", splněn") : QString());
}

}  // namespace app
