#pragma once

// The tattva schedule "t.txt" and the planetary-hour schedule "t1.txt".

#include <array>
#include <string>

#include "text/ShortText.h"

// The seven day-ruler texts (planet and tattva, 17 characters), Sunday first.
const std::array<std::string, 7>& DayRulerTexts();

// Writes the tattva cycles from sunrise to "t.txt". Returns false when the
// file could not be written completely.
bool WriteTattvaSchedule();
// Builds one "t.txt" line in LineBuffer.
void FormatTattvaLine(const std::string& label, int hour, const ShortText<2>& minuteText);

// Writes the 24 planetary hours to "t1.txt". Returns false when the file
// could not be written completely.
bool WritePlanetaryHours();
// PlanetLabel := the first planet of the day named by DayRulerText.
void FirstPlanet();
// PlanetLabel := the next planet of the cycle (Mars gives Slunce).
void NextPlanet();

// The planetary-hour writer's hour counter (the steps taken so far, from 1)
// and the length in minutes of the hour being stepped over.
struct PlanetaryHourStep {
    int hourCounter = 1;
    int hourLength = 0;
};
// Folds the minutes of a start to which the hour length was just added; the
// step taken with the counter at 12 lands on the sunset instead. Then counts
// the step and takes the day or night hour length for the next one.
void NextHourStart(int& hour, int& minute, PlanetaryHourStep& step);
// Folds the hours 24, 25 and 26 into 0, 1 and 2.
void WrapHour(int& hour);
// Builds one "t1.txt" line in LineBuffer from PlanetLabel.
void FormatPlanetLine(int hour, const ShortText<2>& minuteText);
