#pragma once

// The tattva schedule "t.txt" and the planetary-hour schedule "t1.txt".

#include <string>

#include "text/ShortText.h"

// Writes the tattva cycles from sunrise to "t.txt". Returns false when the
// file could not be written completely.
bool WriteTattvaSchedule();
// Builds one "t.txt" line in LineBuffer.
void FormatTattvaLine(const std::string& label, int hour, const ShortText<2>& minuteText);

// Writes the 24 planetary hours to "t1.txt". Returns false when the file
// could not be written completely.
bool WritePlanetaryHours();
void FirstPlanet();
void NextPlanet();
void WrapHour(int& hour);
// Builds one "t1.txt" line in LineBuffer from PlanetLabel.
void FormatPlanetLine(int hour, const ShortText<2>& minuteText);
