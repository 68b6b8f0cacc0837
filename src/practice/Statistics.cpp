// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice/Statistics.h"

#include <QDate>

namespace practice {

namespace {

// Sums up sessions into totals, streaks and seconds by day, tattva and planet, and turns day
// numbers into dates through QDate's Julian days. Summarize takes the sessions in one pass and in
// any order. Streaks must run after that pass, since it walks the finished secondsByDay and relies
// on the map's sorted keys.
constexpr qint64 kJulianDayOf1970 = 2440588;

QDate ToDate(std::int64_t day) { return QDate::fromJulianDay(kJulianDayOf1970 + day); }

// The streaks: runs of consecutive days in the map's keys.
void Streaks(Summary& s, std::int64_t today)
{
    std::int64_t run = 0;
    std::int64_t last = 0;
    for (const auto& [day, seconds] : s.secondsByDay) {
        // Days 10, 11 and 13 give runs of 1, 2 and 1, so the longest is 2.
        run = (run > 0 && day == last + 1) ? run + 1 : 1;
        last = day;
        s.longestStreak = std::max(s.longestStreak, static_cast<int>(run));
    }
    // The current streak ends today, or yesterday while today is still open.
    std::int64_t day = s.secondsByDay.contains(today) ? today : today - 1;
    // With no session today or yesterday the loop does not run and the streak stays 0.
    while (s.secondsByDay.contains(day)) {
        ++s.currentStreak;
        --day;
    }
}

}  // namespace

std::int64_t DayOfStamp(double stamp)
{
    Session at;
    // LocalDay reads only localStart, so the other fields can keep their defaults.
    at.localStart = LocalSecondsOf(stamp);
    return LocalDay(at);
}

DayDate DateOfDay(std::int64_t day)
{
    const QDate d = ToDate(day);
    return {d.year(), d.month(), d.day()};
}

int WeekdayOfDay(std::int64_t day) { return ToDate(day).dayOfWeek() - 1; }

Summary Summarize(const std::vector<Session>& sessions, std::int64_t today)
{
    Summary s;
    const QDate now = ToDate(today);
    // dayOfWeek is 1 on Monday, so a Wednesday goes back two days.
    const std::int64_t weekStart = today - (now.dayOfWeek() - 1);
    const std::int64_t monthStart = today - (now.day() - 1);
    for (const Session& session : sessions) {
        const std::int64_t day = LocalDay(session);
        const auto add = [&](Totals& t) {
            t.seconds += session.seconds;
            ++t.sessions;
        };
        add(s.all);
        if (day == today)
            add(s.today);
        // Sessions dated after today stay out of the week and the month, but still count in `all`
        // and in their day.
        if (day >= weekStart && day <= today)
            add(s.week);
        if (day >= monthStart && day <= today)
            add(s.month);
        s.secondsByDay[day] += session.seconds;
        if (session.tattva)
            s.secondsByTattva[static_cast<std::size_t>(*session.tattva)] += session.seconds;
        if (session.planet)
            s.secondsByPlanet[static_cast<std::size_t>(*session.planet)] += session.seconds;
        if (!session.tattva)
            s.secondsWithoutAlmanac += session.seconds;
    }
    Streaks(s, today);
    return s;
}

}  // namespace practice
