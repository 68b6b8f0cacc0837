// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/Now.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "state/AlmanacDays.h"
#include "state/Deklar.h"
#include "state/MinuteTable.h"
#include "state/RowCells.h"
#include "state/ScheduleLookup.h"
#include "state/Schedules.h"
#include "text/Conversions.h"
#include "text/Cp1250.h"
#include "text/TextOps.h"

namespace {

constexpr int MinutesPerDay = 1440;
constexpr int DayHoursPerTable = 12;
// The tables looked at beyond the moment's own, for ends and next changes.
constexpr std::size_t TablesAhead = 3;

// The day's ruling planet and tattva, Sunday first, beside DayRulerTexts().
constexpr std::array<std::pair<Planet, Tattva>, 7> DayRulers = {{
    {Planet::Slunce, Tattva::Tejas},
    {Planet::Mesic, Tattva::Apas},
    {Planet::Mars, Tattva::Tejas},
    {Planet::Merkur, Tattva::Wayu},
    {Planet::Jupiter, Tattva::Prithivi},
    {Planet::Venuse, Tattva::Apas},
    {Planet::Saturn, Tattva::Akasa},
}};

// One row of a day's minute table, as "t2.txt" holds it.
struct Row {
    std::string key, tattvaCell, planetCell;
    std::optional<Tattva> tattva;
    std::optional<Planet> planet;
    int planetLine = -1;  // the "t1.txt" line the planet cell came from
};

// The minute table of one day, from its sunrise to the next sunrise.
struct Table {
    DateParts date;
    std::size_t weekday = 0;  // 0 Sunday
    StandardMinute start = 0;
    int length = 0;
    bool summer = false;
    int startClock = 0;
    int sunset = 0;
    std::vector<Row> rows;
};

int Number(const ShortText<3>& text)
{
    std::int32_t errorPos = 0;
    return TextToInt(text, errorPos);
}

// The inputs of the two schedules, as the day analysis makes them.
ScheduleDay ScheduleDayOf(const AlmanacDay& almanac, std::size_t weekday, bool summer)
{
    ScheduleDay day;
    day.dayRuler = DayRulerTexts()[weekday];
    day.summerTime = summer;
    ShortText<3> sunsetHour;
    ShortText<3> sunsetMinute;
    ShortText<3> nextMinute;
    SplitTimeText(almanac.sunrise, day.sunriseHourText, day.sunriseMinuteText);
    SplitTimeText(almanac.sunset, sunsetHour, sunsetMinute);
    SplitTimeText(almanac.nextSunrise, day.nextSunriseHourText, nextMinute);
    const int shift = summer ? 1 : 0;
    day.sunsetHour = Number(sunsetHour) + shift;
    day.sunsetMinute = Number(sunsetMinute);
    const DayNightLengths lengths =
        LengthsOfDayAndNight(Number(day.sunriseHourText) + shift, Number(day.sunriseMinuteText), day.sunsetHour,
                             day.sunsetMinute, Number(day.nextSunriseHourText) + shift, Number(nextMinute));
    day.dayHourText = RealTextW((lengths.dayHours * 60 + lengths.dayMinutes) / 12.0, 2, 0);
    day.nightHourText = RealTextW((lengths.nightHours * 60 + lengths.nightMinutes) / 12.0, 2, 0);
    return day;
}

// The rows of the day's minute table, each schedule's last match carried
// forward; `count` rows, from the sunrise to the next one.
std::vector<Row> MinuteRows(const ScheduleDay& day, int count)
{
    std::int32_t errorPos = 0;
    const HeldSchedules::Schedule tattvas(TattvaScheduleLines(day, errorPos), TattvaTimeColumn);
    const HeldSchedules::Schedule planets(PlanetaryHourSchedule(day, errorPos).lines, PlanetTimeColumn);
    MinuteTable table(tattvas, planets, Number(day.sunriseHourText) + (day.summerTime ? 1 : 0),
                      Number(day.sunriseMinuteText));
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(count));
    Row row;
    for (int i = 0; i < count; ++i) {
        const MinuteRow& minute = table.Next();
        row.key = minute.key;
        // Past the rows the table holds, its last row stays in force until
        // the next sunrise.
        if (i < MinuteTableRows && minute.tattvaLine) {
            row.tattvaCell = tattvas.lines[*minute.tattvaLine].substr(0, TattvaCellWidth);
            row.tattva = TattvaOfCell(row.tattvaCell);
        }
        if (i < MinuteTableRows && minute.planetLine) {
            row.planetCell = planets.lines[*minute.planetLine].substr(0, PlanetCellWidth);
            row.planet = PlanetOfCell(row.planetCell);
            row.planetLine = static_cast<int>(*minute.planetLine);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string DayKeyText(const DateParts& date) { return IntText(date.day) + "." + IntText(date.month) + "."; }

// The minutes after midnight of an almanac time text (standard time).
int AlmanacMinutes(const std::string& text)
{
    ShortText<3> hour;
    ShortText<3> minute;
    SplitTimeText(text, hour, minute);
    return Number(hour) * 60 + Number(minute);
}

// The table of the day `dayIndex` (days since 30.12.1899); a sentence in
// `failure` when the almanac cannot give it.
std::optional<Table> MakeTable(const NowQuery& query, std::int64_t dayIndex, std::string& failure)
{
    Table table;
    const auto stamp = static_cast<DateStamp>(dayIndex);
    table.date = DateFields(stamp);
    AlmanacMiss miss = AlmanacMiss::None;
    std::string badText;
    const std::optional<AlmanacDay> almanac = AlmanacDayOf(*query.almanac, DayKeyText(table.date), &miss, &badText);
    if (!almanac) {
        // The day analysis's message: the key and the refused text.
        failure = miss == AlmanacMiss::BadTimes
                      ? "Chybný údaj v almanachu: "_cp + DayKeyText(table.date) + " " + QuoteText(badText)
                      : "Almanach nemá den "_cp + DayKeyText(table.date);
        return std::nullopt;
    }
    table.weekday = static_cast<std::size_t>(WeekdayOf(stamp) - 1);
    const int sunrise = AlmanacMinutes(almanac->sunrise);
    table.start = dayIndex * MinutesPerDay + sunrise;
    table.length = MinutesPerDay + AlmanacMinutes(almanac->nextSunrise) - sunrise;
    table.sunset = AlmanacMinutes(almanac->sunset) - sunrise;
    table.summer = query.clock.SummerMinutesAt(table.start) != 0;
    table.startClock = (sunrise + (table.summer ? 60 : 0)) % MinutesPerDay;
    table.rows = MinuteRows(ScheduleDayOf(*almanac, table.weekday, table.summer), std::max(table.length, 1));
    if (!table.rows.front().tattva || !table.rows.front().planet) {
        failure = "Tabulku dne nelze sestavit: "_cp + DayKeyText(table.date);
        return std::nullopt;
    }
    return table;
}

// The tables from the moment's own on, built as far as they are needed.
class Timeline {
public:
    Timeline(const NowQuery& query, Table first) : query_(query)
    {
        // Room for every table it may add: rows handed out stay where they are.
        tables_.reserve(TablesAhead + 1);
        tables_.push_back(std::move(first));
    }

    // The row at `minute`; nullptr past the last table the almanac gives.
    const Row* RowAt(StandardMinute minute)
    {
        for (std::size_t k = 0; k <= TablesAhead; ++k) {
            if (k == tables_.size() && !Extend())
                return nullptr;
            const Table& table = tables_[k];
            if (minute >= table.start && minute < table.start + table.length)
                return &table.rows[static_cast<std::size_t>(minute - table.start)];
        }
        return nullptr;
    }
    const Table& First() const { return tables_.front(); }
    // Why the tables end where they do: the next day's sentence.
    const std::string& Failure() const { return failure_; }

private:
    bool Extend()
    {
        if (ended_)
            return false;
        const std::int64_t nextDay = tables_.back().start / MinutesPerDay + 1;
        std::optional<Table> next = MakeTable(query_, nextDay, failure_);
        ended_ = !next;
        if (next)
            tables_.push_back(std::move(*next));
        return !ended_;
    }
    const NowQuery& query_;
    std::vector<Table> tables_;
    bool ended_ = false;
    std::string failure_;
};

bool SameHour(const Row& a, const Row& b) { return a.planetLine == b.planetLine && a.planet == b.planet; }

// The first minute after `from` whose row differs by `differs`, or the end of
// the tables looked at.
template <typename Differs>
StandardMinute EndOf(Timeline& timeline, StandardMinute from, const Row& row, Differs differs)
{
    StandardMinute minute = from + 1;
    for (const Row* next = timeline.RowAt(minute); next && !differs(row, *next); next = timeline.RowAt(minute))
        ++minute;
    return minute;
}

int HourNumber(int planetLine) { return planetLine % DayHoursPerTable + 1; }

NowChange ChangeAt(const SummerClock& clock, StandardMinute minute, const Row* before, const Row& row)
{
    NowChange change;
    change.at = minute;
    change.time = ClockText(clock, minute);
    if (!before || before->tattva != row.tattva)
        change.tattva = row.tattva;
    if (!before || !SameHour(*before, row)) {
        change.planet = row.planet;
        change.hourNumber = HourNumber(row.planetLine);
        change.night = row.planetLine >= DayHoursPerTable;
    }
    return change;
}

std::vector<NowChange> NextChanges(Timeline& timeline, const SummerClock& clock, StandardMinute from, int count)
{
    std::vector<NowChange> changes;
    const Row* before = timeline.RowAt(from);
    for (StandardMinute minute = from + 1; before && static_cast<int>(changes.size()) < count; ++minute) {
        const Row* row = timeline.RowAt(minute);
        if (!row)
            break;
        if (row->tattva != before->tattva || !SameHour(*before, *row))
            changes.push_back(ChangeAt(clock, minute, before, *row));
        before = row;
    }
    return changes;
}

NowDayPlan PlanOf(const Table& table, const SummerClock& clock, StandardMinute now)
{
    NowDayPlan plan;
    plan.startClock = table.startClock;
    plan.length = table.length;
    plan.sunset = table.sunset;
    plan.now = static_cast<int>(now - table.start);
    for (const SummerClock::Change& change : clock.changes) {
        if (change.at > table.start && change.at < table.start + table.length) {
            plan.clockChangeAt = static_cast<int>(change.at - table.start);
            plan.clockShift = change.summerMinutes - clock.SummerMinutesAt(change.at - 1);
        }
    }
    const Row* before = nullptr;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const Row& row = table.rows[i];
        if (!before || before->tattva != row.tattva)
            plan.tattvas.push_back({static_cast<int>(i), row.tattva.value_or(Tattva::Akasa)});
        if (!before || !SameHour(*before, row))
            plan.hours.push_back({static_cast<int>(i), row.planet.value_or(Planet::Slunce), HourNumber(row.planetLine),
                                  row.planetLine >= DayHoursPerTable});
        before = &row;
    }
    return plan;
}

// The table of the moment: the day's own from its sunrise, else the day before's.
std::optional<Table> TableOfMoment(const NowQuery& query, StandardMinute moment, std::string& failure)
{
    const std::int64_t day = moment / MinutesPerDay;
    std::optional<Table> table = MakeTable(query, day, failure);
    if (table && moment >= table->start)
        return table;
    // When neither day can be made, the sentence names the moment's own day.
    std::string before;
    std::optional<Table> previous = MakeTable(query, day - 1, before);
    if (previous || table)
        failure = before;
    return previous;
}

void FillInForce(NowAnswer& answer, Timeline& timeline, const SummerClock& clock, StandardMinute moment)
{
    const Row row = *timeline.RowAt(moment);
    const Table& table = timeline.First();
    StandardMinute tattvaStart = moment;
    StandardMinute hourStart = moment;
    for (const Row* back = timeline.RowAt(tattvaStart - 1);
         back && back->tattva == row.tattva && tattvaStart > table.start; back = timeline.RowAt(tattvaStart - 1))
        --tattvaStart;
    for (const Row* back = timeline.RowAt(hourStart - 1); back && SameHour(*back, row) && hourStart > table.start;
         back = timeline.RowAt(hourStart - 1))
        --hourStart;
    const StandardMinute tattvaEnd =
        EndOf(timeline, moment, row, [](const Row& a, const Row& b) { return a.tattva != b.tattva; });
    const StandardMinute hourEnd =
        EndOf(timeline, moment, row, [](const Row& a, const Row& b) { return !SameHour(a, b); });
    answer.tattva = *row.tattva;
    answer.tattvaStart = ClockText(clock, tattvaStart);
    answer.tattvaEnd = ClockText(clock, tattvaEnd);
    answer.tattvaMinutesLeft = static_cast<int>(tattvaEnd - moment);
    answer.tattvaMinutesIn = static_cast<int>(moment - tattvaStart);
    answer.planet = *row.planet;
    answer.hourNumber = HourNumber(row.planetLine);
    answer.night = row.planetLine >= DayHoursPerTable;
    answer.hourStart = ClockText(clock, hourStart);
    answer.hourEnd = ClockText(clock, hourEnd);
    answer.hourMinutesLeft = static_cast<int>(hourEnd - moment);
    answer.hourMinutesIn = static_cast<int>(moment - hourStart);
    answer.rowKey = row.key;
    answer.tattvaCell = row.tattvaCell;
    answer.planetCell = row.planetCell;
}

}  // namespace

StandardMinute MinuteIndex(int year, int month, int day, int minuteOfDay)
{
    return static_cast<StandardMinute>(std::llround(EncodeDate(year, month, day))) * MinutesPerDay + minuteOfDay;
}

int SummerClock::SummerMinutesAt(StandardMinute minute) const
{
    int summer = summerMinutesBefore;
    for (const Change& change : changes) {
        if (change.at > minute)
            break;
        summer = change.summerMinutes;
    }
    return summer;
}

StandardMinute SummerClock::FromLocal(std::int64_t localMinute) const
{
    // The clock shows standard time plus the summer minutes in force then;
    // the candidates are the summer states that occur near that minute.
    std::vector<int> states{summerMinutesBefore};
    for (const Change& change : changes)
        states.push_back(change.summerMinutes);
    std::optional<StandardMinute> found;
    for (const int summer : states) {
        const StandardMinute candidate = localMinute - summer;
        if (SummerMinutesAt(candidate) == summer && (!found || candidate < *found))
            found = candidate;
    }
    // A reading that the clock skipped: the state before the skip, a few hours earlier.
    constexpr int BeforeTheSkip = 180;
    return found.value_or(localMinute - SummerMinutesAt(localMinute - BeforeTheSkip));
}

int SummerClock::TimesShown(std::int64_t localMinute) const
{
    std::vector<StandardMinute> shown;
    const auto count = [&](int summer) {
        const StandardMinute candidate = localMinute - summer;
        if (SummerMinutesAt(candidate) == summer && std::find(shown.begin(), shown.end(), candidate) == shown.end())
            shown.push_back(candidate);
    };
    count(summerMinutesBefore);
    for (const Change& change : changes)
        count(change.summerMinutes);
    return static_cast<int>(shown.size());
}

std::string ClockText(const SummerClock& clock, StandardMinute minute)
{
    const std::int64_t local = minute + clock.SummerMinutesAt(minute);
    const auto ofDay = static_cast<int>(((local % MinutesPerDay) + MinutesPerDay) % MinutesPerDay);
    return IntText(ofDay / 60) + ":" + ZeroPadded(IntText(ofDay % 60));
}

NowAnswer AnswerAt(const NowQuery& query)
{
    NowAnswer answer;
    if (!query.almanac) {
        answer.failure = "Almanach nelze přečíst: "_cp + query.almanacPath;
        return answer;
    }
    const StandardMinute moment =
        query.exact.value_or(query.clock.FromLocal(MinuteIndex(query.year, query.month, query.day, query.minuteOfDay)));
    std::optional<Table> table = TableOfMoment(query, moment, answer.failure);
    if (!table)
        return answer;
    answer.year = table->date.year;
    answer.month = table->date.month;
    answer.day = table->date.day;
    answer.dayRuler = DayRulerTexts()[table->weekday];
    answer.rulerSentence = DayRulerCaptions()[table->weekday];
    answer.rulerPlanet = DayRulers[table->weekday].first;
    answer.rulerTattva = DayRulers[table->weekday].second;
    answer.summerTime = query.clock.SummerMinutesAt(moment) != 0;
    answer.tableSummerTime = table->summer;

    Timeline timeline(query, std::move(*table));
    const Row* row = timeline.RowAt(moment);
    if (!row) {
        // The day before ends at the sunrise of a day the almanac does not give.
        answer.failure = timeline.Failure();
        return answer;
    }
    if (!row->tattva || !row->planet) {
        answer.failure = "Tabulku dne nelze sestavit: "_cp + DayKeyText(timeline.First().date);
        return answer;
    }
    FillInForce(answer, timeline, query.clock, moment);
    answer.next = NextChanges(timeline, query.clock, moment, query.changes);
    answer.plan = PlanOf(timeline.First(), query.clock, moment);
    return answer;
}
