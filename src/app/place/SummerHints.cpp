// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/place/SummerHints.h"

#include <charconv>

#include "app/place/PlaceZone.h"
#include "rows/DayNames.h"
#include "platform/Place.h"
#include "platform/Settings.h"
#include "text/Conversions.h"
#include "text/Cp1250.h"
#include "zones/TimeZones.h"

namespace {

// The weekday before a change (1 Monday ... 7 Sunday), as a hint begins with it.
std::string DayName(int weekday)
{
    // SummerHintsFor builds both day hints before it looks at the kind, so a number outside 1 to 7
    // must still give a word.
    return weekday >= 1 && weekday <= 7 ? rows::WeekdayName(weekday).toStdString() : "Den";
}

std::string DayHint(int weekday, int day, int month)
{
    return DayName(weekday) + " před změnou času: " + zones::DayKey(day, month);
}

// The hints are put together in UTF-8 and converted once, here, so callers pass UTF-8 and never
// text already converted.
SummerFieldHints Hints(const std::string& start, const std::string& end) { return {ToCp1250(start), ToCp1250(end)}; }

// Day and month of a day key "16.12."; {0, 0} for anything else.
std::pair<int, int> DayMonth(const std::string& key)
{
    int day = 0, month = 0;
    const char* end = key.data() + key.size();
    auto [afterDay, ec1] = std::from_chars(key.data(), end, day);
    // The test for the end comes before the dot is read: with "16" the number ends where the text
    // ends.
    if (ec1 != std::errc() || afterDay == end || *afterDay != '.')
        return {0, 0};
    auto [afterMonth, ec2] = std::from_chars(afterDay + 1, end, month);
    // The second dot must be the last character. With "16.12" afterMonth is already the end, so
    // the first comparison fails it and the dot is not read. "31.2." passes here; PlaceSummerFor
    // checks the length of the month.
    if (ec2 != std::errc() || afterMonth + 1 != end || *afterMonth != '.' || month < 1 || month > 12 || day < 1 ||
        day > 31)
        return {0, 0};
    return {day, month};
}

}  // namespace

int YearOfField(const std::string& text)
{
    int year = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
    // Four characters alone are not enough: "-999" parses to its end and is refused by the lower
    // bound, as is "0999".
    if (text.size() != 4 || ec != std::errc() || end != text.data() + text.size() || year < 1000)
        return 0;
    return year;
}

SummerFieldHints SummerHintsFor(const std::string& yearText)
{
    // The answer whenever no exact day can be told: an unfinished year, no zone, or rules that are
    // not known.
    SummerFieldHints general = Hints("Sobota před změnou času na letní čas", "Sobota před změnou času na zimní čas");
    const int year = YearOfField(yearText);
    const std::string zone = app::PlaceZoneId();
    if (year == 0 || zone.empty())
        return general;
    const zones::YearRules rules = zones::RulesFor(zone, year);
    if (!rules.known)
        return general;
    const zones::SummerDays days = zones::SummerDaysOf(rules, year);
    const std::string start = DayHint(days.startWeekday, days.startDay, days.startMonth);
    const std::string end = DayHint(days.endWeekday, days.endDay, days.endMonth);
    const std::string inYear = " v roce " + std::to_string(year);
    switch (days.kind) {
    case zones::SummerDays::Kind::None: {
        const std::string none = "Časové pásmo " + zone + " nemá" + inYear + " letní čas";
        return Hints(none, none);
    }
    case zones::SummerDays::Kind::InYear: return Hints(start, end);
    case zones::SummerDays::Kind::SpansNewYear: {
        const std::string note = " (letní čas trvá přes Nový rok)";
        return Hints(start + note, end + note);
    }
    case zones::SummerDays::Kind::Irregular: break;
    }
    // Reached only by the break of the irregular kind; the other kinds have returned.
    const std::string irregular = "Časové pásmo " + zone + " mění" + inYear + " čas jinak než o hodinu tam a zpět";
    return Hints(irregular, irregular);
}

bool SummerFromPlace() { return platform::AppSettings().Get(platform::settings::kPlaceSummerFromPlace); }

void SetSummerFromPlace(bool on) { platform::AppSettings().Set(platform::settings::kPlaceSummerFromPlace, on); }

PlaceSummer PlaceSummerFor(const std::string& dayKey, const std::string& yearText)
{
    // Starts as not known, and the early returns below hand it back like that.
    PlaceSummer summer;
    const int year = YearOfField(yearText);
    const auto [day, month] = DayMonth(dayKey);
    const std::string zone = app::PlaceZoneId();
    // DayMonth gives 0 for a bad key, and that is tested before DaysInMonth, which therefore never
    // gets month 0.
    if (year == 0 || day == 0 || day > DaysInMonth(year, month) || zone.empty())
        return summer;
    const zones::YearRules rules = zones::RulesFor(zone, year);
    if (!rules.known)
        return summer;
    const zones::SummerDays days = zones::SummerDaysOf(rules, year);
    // The tables keep summer time from the day before the change forward to
    // the day before the change back, that day not included.
    const int date = month * 100 + day;
    // Month times 100 plus day orders the days of a year as plain numbers: 28.3. is 328 and 24.10.
    // is 1024.
    const int start = days.startMonth * 100 + days.startDay;
    const int end = days.endMonth * 100 + days.endDay;
    switch (days.kind) {
    // No summer time is a known answer too: both keys stay empty and inSummer stays false.
    case zones::SummerDays::Kind::None: summer.known = true; break;
    case zones::SummerDays::Kind::InYear:
        // With 328 and 1024 as the bounds, 28.3. already counts as summer and 24.10. no longer
        // does.
        summer = {true, zones::DayKey(days.startDay, days.startMonth), zones::DayKey(days.endDay, days.endMonth),
                  date >= start && date < end};
        break;
    case zones::SummerDays::Kind::SpansNewYear:
        summer.known = true;
        // Summer lies at both ends of the year, hence "or". With start 1003 and end 404, 16.12.
        // (1216) and 15.1. (115) are in summer, 1.7. (701) is not. The keys stay empty.
        summer.inSummer = date >= start || date < end;
        break;
    case zones::SummerDays::Kind::Irregular: break;
    }
    return summer;
}
