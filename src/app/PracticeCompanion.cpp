// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PracticeCompanion.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

#include "app/NowSource.h"
#include "app/PracticeWindow.h"
#include "zones/TimeZones.h"

namespace app {

namespace {

constexpr int kRetryMs = 60 * 1000;

// A DateStamp difference is in days. Rounding to milliseconds first keeps floating-point error
// from costing a second: 90 s that comes out as 89999.9999 ms becomes 90000 and gives 90, not 89.
// Real fractions are then cut off.
int WholeSecondsOf(DateStamp span) { return static_cast<int>(std::llround(span * 86400000.0) / 1000); }

}  // namespace

// An empty zone id falls back to Qt's own system zone; an invalid zone or moment gives 0. One hour
// ahead of UTC is 3600 s, so 60.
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
}

// Defined here because the header only declares PracticeWindow, and deleting it needs the full
// type. The window goes before the log it refers to, as the members are destroyed in reverse
// order.
PracticeCompanion::~PracticeCompanion() = default;

practice::PracticeLog& PracticeCompanion::Log()
{
    if (!log_) {
        log_ = std::make_unique<practice::PracticeLog>();
        log_->onChange = [this] { LogChanged(); };
    }
    return *log_;
}

// Reached only through the onChange set in Log(), so log_ exists here. An empty problem text is
// passed on too, which clears the line. Each call with sessions waiting starts the minute over; a
// hidden window is skipped because ShowWindow refreshes it.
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

// Only keeps the session in memory; nothing reaches the log before Ended. A second call without an
// end between replaces the first session.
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
    // Without an answer for this moment the session is still kept, with these four fields at their
    // defaults.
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

void PracticeCompanion::Ended(practice::Ending how, DateStamp at, int seconds, int breaths)
{
    if (!running_)
        return;
    practice::Session s = *running_;
    // Cleared before the length check, so a session too short to keep is forgotten as well and a
    // repeated end records nothing.
    running_.reset();
    if (seconds < practice::kShortestKept)
        return;
    s.seconds = seconds;
    // Pauses are the clock time less the breathing: from 10:00:00 to 10:05:00 with 240 s of
    // breathing leaves 60. The floor of 0 covers a clock set back meanwhile.
    s.pausedSeconds = std::max(0, WholeSecondsOf(at - runningSince_) - seconds);
    s.breaths = breaths;
    s.ending = how;
    Log().Record(s);
}

PracticeWindow& PracticeCompanion::Window()
{
    if (!window_)
        window_ = std::make_unique<PracticeWindow>(Log());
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
    // Comes before Refresh so that the window reads the log after the attempt to store what waits.
    Log().Flush();  // what waits goes in, if it can now
    window.Refresh();
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace app
