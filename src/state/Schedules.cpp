// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The tattva schedule "t.txt" and the planetary-hour schedule "t1.txt": fixed-column
// lines, Windows-1250, CR LF, rewritten whole on every day analysis.

#include "state/Schedules.h"

#include <array>
#include <string>

#include "state/Deklar.h"
#include "text/Conversions.h"
#include "text/Cp1250.h"
#include "text/TextFile.h"
#include "text/TextOps.h"

namespace {

// Two-digit minute text: 5 gives 05, 41 stays 41.
ShortText<2> MinuteText(int minute) { return ShortText<2>(ZeroPadded(ShortText<2>(IntText(minute)).Str())); }

// --- Tattvas ------------------------------------------------------------------

constexpr int TattvaCount = 5;
constexpr int TattvaMinutes = 24;
constexpr int MaxCycles = 25;
constexpr std::size_t TattvaLineWidth = 35;

const std::array<std::string, TattvaCount>& TattvaLabels()
{
    static const std::array<std::string, TattvaCount> labels = {
        "Akaša:       "_cp, "Wayu:        "_cp, "Tejas:       "_cp, "Prithivi:    "_cp, "Apas:        "_cp,
    };
    return labels;
}

// From one tattva's start to the next one's, 24 minutes later; past 23 the hour
// starts again at 0.
void TattvaStep(int& hour, int& minute)
{
    minute += TattvaMinutes;
    if (minute > 59) {
        hour += 1;
        minute -= 60;
    }
    if (hour > 23)
        hour = 0;
}

// --- Planets ------------------------------------------------------------------

constexpr int PlanetCount = 7;
constexpr int ScheduleHours = 24;
constexpr int MaxPasses = 24;
constexpr std::size_t PlanetLineWidth = 14;

// The labels in the order of the planetary cycle.
const std::array<std::string, PlanetCount>& PlanetLabels()
{
    static const std::array<std::string, PlanetCount> labels = {
        "Slunce:  "_cp, "Venuše:  "_cp, "Merkur:  "_cp, "Měsíc:   "_cp, "Saturn:  "_cp, "Jupiter: "_cp, "Mars:    "_cp,
    };
    return labels;
}

// The first planet of the day, Sunday first, beside DayRulerTexts().
const std::array<std::string, PlanetCount>& FirstPlanets()
{
    static const std::array<std::string, PlanetCount> planets = {
        "Slunce:  "_cp, "Měsíc:   "_cp, "Mars:    "_cp, "Merkur:  "_cp, "Jupiter: "_cp, "Venuše:  "_cp, "Saturn:  "_cp,
    };
    return planets;
}

// The planetary-hour writer's hour counter (the steps taken so far, from 1),
// the length in minutes of the hour being stepped over, and what the steps
// read of the day.
struct PlanetaryHourStep {
    const ScheduleDay& day;
    std::int32_t& errorPos;
    int hourCounter = 1;
    int hourLength = 0;
};

// Folds the minutes of a start to which the hour length was just added; the
// step taken with the counter at 12 lands on the sunset instead. Then counts
// the step and takes the day or night hour length for the next one.
void NextHourStart(int& hour, int& minute, PlanetaryHourStep& step)
{
    // Folds minutes up to 359.
    for (int k = 0; k < 5; ++k) {
        if (minute > 59) {
            hour += 1;
            minute -= 60;
        }
    }
    // The first night hour starts at sunset, whatever the day hours added up to.
    if (step.hourCounter == 12) {
        hour = step.day.sunsetHour;
        minute = step.day.sunsetMinute;
    }
    step.hourCounter += 1;
    step.hourLength = TextToInt(step.hourCounter > 12 ? step.day.nightHourText : step.day.dayHourText, step.errorPos);
}

// From one planetary hour's start to the next one's.
void PlanetStep(int& hour, int& minute, PlanetaryHourStep& step)
{
    minute += step.hourLength;
    NextHourStart(hour, minute, step);
    WrapHour(hour);
}

// The label after `label` in the cycle; an unknown label stays.
std::string NextPlanetLabel(const std::string& label)
{
    const auto& labels = PlanetLabels();
    for (int k = 0; k < PlanetCount; ++k) {
        if (label == labels[k])
            return labels[(k + 1) % PlanetCount];
    }
    return label;
}

// The first planet of the day ruled by `ruler`; `current` when the ruler is unknown.
std::string FirstPlanetLabel(const std::string& ruler, const std::string& current)
{
    for (std::size_t day = 0; day < DayRulerTexts().size(); ++day) {
        if (ruler == DayRulerTexts()[day])
            return FirstPlanets()[day];
    }
    return current;
}

// The lines of one schedule into its file; false when not all were written.
bool WriteLines(const char* name, const std::vector<std::string>& lines)
{
    TextFile file;
    file.Assign(name);
    file.OpenWriteAnew();
    for (const std::string& line : lines) {
        file.WriteText(line);
        file.WriteLine();
    }
    file.CloseFile();
    return !file.Failed();
}

// The day's inputs as the day analysis left them in the shared state.
ScheduleDay CurrentScheduleDay()
{
    return {DayRulerText.Str(), SunriseHourText, SunriseMinuteText, NextSunriseHourText, SummerTime,
            SunsetHour,         SunsetMinute,    DayHourText.Str(), NightHourText.Str()};
}

}  // namespace

// --- Tattva schedule --------------------------------------------------------------

std::string TattvaLine(const std::string& ruler, const std::string& label, int hour, const ShortText<2>& minuteText)
{
    ShortText<31> head(ruler);
    head += label;
    ShortText<100> line(head.Str() + IntText(hour) + ":" + minuteText.Str());
    while (line.Length() < TattvaLineWidth)
        line += " ";
    return line.Str();
}

void FormatTattvaLine(const std::string& label, int hour, const ShortText<2>& minuteText)
{
    LineBuffer = TattvaLine(DayRulerText.Str(), label, hour, minuteText);
}

std::vector<std::string> TattvaScheduleLines(const ScheduleDay& day, std::int32_t& errorPos)
{
    std::vector<std::string> lines;
    bool midnightPassed = false;
    int hour = TextToInt(day.sunriseHourText, errorPos);
    int minute = TextToInt(day.sunriseMinuteText, errorPos);
    int endHour = TextToInt(day.nextSunriseHourText, errorPos);
    if (day.summerTime) {
        hour += 1;
        endHour += 1;
    }

    for (int cycle = 0; cycle < MaxCycles; ++cycle) {
        // Hours only: the file ends before the first cycle after midnight that
        // starts in or after the next sunrise's hour.
        if (hour >= endHour && midnightPassed)
            break;

        std::array<int, TattvaCount> hours{};
        std::array<int, TattvaCount> minutes{};
        hours[0] = hour;
        minutes[0] = minute;
        for (int k = 1; k < TattvaCount; ++k) {
            hours[k] = hours[k - 1];
            minutes[k] = minutes[k - 1];
            TattvaStep(hours[k], minutes[k]);
        }
        for (int k = 0; k < TattvaCount; ++k)
            lines.push_back(TattvaLine(day.dayRuler, TattvaLabels()[k], hours[k], MinuteText(minutes[k])));

        hour = hours[TattvaCount - 1];
        minute = minutes[TattvaCount - 1];
        TattvaStep(hour, minute);
        if (hour == 0 || hours[1] == 0 || hours[2] == 0 || hours[3] == 0 || hours[4] == 0)
            midnightPassed = true;
    }
    return lines;
}

bool WriteTattvaSchedule()
{
    const std::vector<std::string> lines = TattvaScheduleLines(CurrentScheduleDay(), ParseErrorPos);
    if (!lines.empty())
        LineBuffer = lines.back();
    return WriteLines("t.txt", lines);
}

// --- Planetary-hour schedule ---------------------------------------------------------

const std::array<std::string, 7>& DayRulerTexts()
{
    static const std::array<std::string, 7> rulers = {
        "SLUNCE  TEJAS    "_cp, "MĚSÍC   APAS     "_cp, "MARS    TEJAS    "_cp, "MERKUR  WAYU     "_cp,
        "JUPITER PRITHIVI "_cp, "VENUŠE  APAS     "_cp, "SATURN  AKÁŠA    "_cp,
    };
    return rulers;
}

const std::array<std::string, 7>& DayRulerCaptions()
{
    static const std::array<std::string, 7> captions = {
        "Neděle, planeta: Slunce, tatva:_Tejas"_cp,      "Pondělí, planeta: Měsíc, tatva:_Apas"_cp,
        "Úterý, planeta: Mars, tatva:_Tejas"_cp,         "Středa, planeta: Merkur, tatva:_Wayu"_cp,
        "Čtvrtek, planeta: Jupiter, tatva:_Prithivi"_cp, "Pátek, planeta: Venuše, tatva:_Apas"_cp,
        "Sobota, planeta: Saturn, tatva:_Akáša"_cp,
    };
    return captions;
}

void FirstPlanet() { PlanetLabel = FirstPlanetLabel(DayRulerText.Str(), PlanetLabel.Str()); }

void NextPlanet() { PlanetLabel = NextPlanetLabel(PlanetLabel.Str()); }

void WrapHour(int& hour)
{
    if (hour == 24)
        hour = 0;
    if (hour == 25)
        hour = 1;
    if (hour == 26)
        hour = 2;
}

std::string PlanetLine(const std::string& label, int hour, const ShortText<2>& minuteText)
{
    ShortText<100> line(label + IntText(hour) + ":" + minuteText.Str());
    while (line.Length() < PlanetLineWidth)
        line += " ";
    return line.Str();
}

void FormatPlanetLine(int hour, const ShortText<2>& minuteText)
{
    LineBuffer = PlanetLine(PlanetLabel.Str(), hour, minuteText);
}

PlanetaryHourLines PlanetaryHourSchedule(const ScheduleDay& day, std::int32_t& errorPos,
                                         const std::string& unknownRulerLabel)
{
    PlanetaryHourLines result;
    int hour = TextToInt(day.sunriseHourText, errorPos);
    int minute = TextToInt(day.sunriseMinuteText, errorPos);
    if (day.summerTime)
        hour += 1;

    PlanetaryHourStep step{day, errorPos};
    step.hourLength = TextToInt(day.dayHourText, errorPos);
    std::string label = FirstPlanetLabel(day.dayRuler, unknownRulerLabel);

    // Passes of seven hours; the 24-line limit ends the file in the fourth.
    for (int pass = 0; pass < MaxPasses; ++pass) {
        std::array<int, PlanetCount> hours{};
        std::array<int, PlanetCount> minutes{};
        hours[0] = hour;
        minutes[0] = minute;
        for (int k = 1; k < PlanetCount; ++k) {
            hours[k] = hours[k - 1];
            minutes[k] = minutes[k - 1];
            PlanetStep(hours[k], minutes[k], step);
        }
        for (int k = 0; k < PlanetCount; ++k) {
            result.lines.push_back(PlanetLine(label, hours[k], MinuteText(minutes[k])));
            label = NextPlanetLabel(label);
            if (result.lines.size() >= ScheduleHours) {
                result.labelAfter = label;
                return result;
            }
        }
        hour = hours[PlanetCount - 1];
        minute = minutes[PlanetCount - 1];
        PlanetStep(hour, minute, step);
    }
    result.labelAfter = label;
    return result;
}

bool WritePlanetaryHours()
{
    const PlanetaryHourLines schedule = PlanetaryHourSchedule(CurrentScheduleDay(), ParseErrorPos, PlanetLabel.Str());
    PlanetLabel = schedule.labelAfter;
    if (!schedule.lines.empty())
        LineBuffer = schedule.lines.back();
    return WriteLines("t1.txt", schedule.lines);
}

DayNightLengths LengthsOfDayAndNight(int sunriseHour, int sunriseMinute, int sunsetHour, int sunsetMinute,
                                     int nextSunriseHour, int nextSunriseMinute)
{
    DayNightLengths lengths;
    lengths.dayHours = sunsetHour - sunriseHour;
    lengths.dayMinutes = sunsetMinute - sunriseMinute;
    if (lengths.dayMinutes < 0) {
        lengths.dayHours -= 1;
        lengths.dayMinutes += 60;
    }
    // Sunset to midnight, always borrowing the hour, then midnight to the next sunrise.
    lengths.nightHours = 23 - sunsetHour + nextSunriseHour;
    lengths.nightMinutes = 60 - sunsetMinute + nextSunriseMinute;
    if (lengths.nightMinutes >= 60) {
        lengths.nightHours += 1;
        lengths.nightMinutes -= 60;
    }
    return lengths;
}
