// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The tattva schedule "t.txt" and the planetary-hour schedule "t1.txt".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/ShortText.h"

// The seven day-ruler texts (planet and tattva, 17 characters), Sunday first.
const std::array<std::string, 7>& DayRulerTexts();
// The day view's sentence of the same seven days (the caption of Label11).
const std::array<std::string, 7>& DayRulerCaptions();

// What the two schedules of one day are made from, as the day analysis sets
// it: the almanac's hour and minute texts (standard time), the summer-time
// choice, the sunset with its summer-time hour and the hour lengths' texts.
struct ScheduleDay {
    std::string dayRuler;  // one of DayRulerTexts()
    ShortText<3> sunriseHourText, sunriseMinuteText, nextSunriseHourText;
    bool summerTime = false;
    int sunsetHour = 0;  // summer-time hour included
    int sunsetMinute = 0;
    std::string dayHourText, nightHourText;  // whole minutes, as RealTextW gives them
};

// The lines of "t.txt" for `day`, without line ends. `errorPos` is left as
// the last TextToInt leaves it.
std::vector<std::string> TattvaScheduleLines(const ScheduleDay& day, std::int32_t& errorPos);
// The 24 lines of "t1.txt" for `day`, and the label that would rule a 25th
// hour. A ruler outside the seven starts from `unknownRulerLabel`.
struct PlanetaryHourLines {
    std::vector<std::string> lines;
    std::string labelAfter;
};
PlanetaryHourLines PlanetaryHourSchedule(const ScheduleDay& day, std::int32_t& errorPos,
                                         const std::string& unknownRulerLabel = {});

// Writes the tattva cycles from sunrise to "t.txt". Returns false when the
// file could not be written completely.
bool WriteTattvaSchedule();
// Builds one "t.txt" line in LineBuffer.
void FormatTattvaLine(const std::string& label, int hour, const ShortText<2>& minuteText);
// One "t.txt" line of the day ruled by `ruler`.
std::string TattvaLine(const std::string& ruler, const std::string& label, int hour, const ShortText<2>& minuteText);

// Writes the 24 planetary hours to "t1.txt". Returns false when the file
// could not be written completely.
bool WritePlanetaryHours();
// PlanetLabel := the first planet of the day named by DayRulerText.
void FirstPlanet();
// PlanetLabel := the next planet of the cycle (Mars gives Slunce).
void NextPlanet();

// Folds the hours 24, 25 and 26 into 0, 1 and 2.
void WrapHour(int& hour);
// Builds one "t1.txt" line in LineBuffer from PlanetLabel.
void FormatPlanetLine(int hour, const ShortText<2>& minuteText);
// One "t1.txt" line of the planet labelled `label`.
std::string PlanetLine(const std::string& label, int hour, const ShortText<2>& minuteText);

// The length of the day (sunrise to sunset) and of the night (sunset to the
// next sunrise) in hours and minutes, from the three times with their
// summer-time hour; the minutes end in 0..59.
struct DayNightLengths {
    std::int32_t dayHours = 0, dayMinutes = 0, nightHours = 0, nightMinutes = 0;
};
DayNightLengths LengthsOfDayAndNight(int sunriseHour, int sunriseMinute, int sunsetHour, int sunsetMinute,
                                     int nextSunriseHour, int nextSunriseMinute);
