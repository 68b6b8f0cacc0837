#pragma once

// The application-wide variables shared by the window's handlers and the plain
// procedures, with the lookups that work on them. Every variable starts as
// zero, false, the empty text or a closed file; start-up sets the rest.

#include <cstdint>
#include <string>
#include <string_view>

#include "text/Conversions.h"
#include "text/ShortText.h"
#include "text/TextFile.h"

// --- Breathing exercise ---------------------------------------------------
inline std::int32_t BreathLimit = 0;  // seconds of an inhale or exhale phase minus one
inline std::int32_t HoldLimit = 0;    // seconds of the hold phase minus one
inline bool Running = false;
inline bool Paused = false;
inline std::string PhaseName;         // "Nádech", "Dechová zádrž", "Výdech" or empty
inline DateStamp PhaseStart = 0;
inline DateStamp ExerciseStart = 0;
inline DateStamp TickTime = 0;
inline DateStamp PhaseElapsed = 0;
inline DateStamp TotalElapsed = 0;
inline DateStamp LastPhaseElapsed = 0;
inline DateStamp LastTotalElapsed = 0;
inline std::uint16_t PhaseSeconds = 0;
inline std::uint16_t StopwatchSeconds = 0;
inline std::string StopwatchText;
inline std::int32_t PhasePercent = 0;

// --- Selected day -----------------------------------------------------------
inline std::string DateKey;           // day key "d.m." as in the almanac
inline std::string FullDateText;      // DateKey followed by the year text
inline DateStamp SelectedDate = 0;
inline std::uint16_t SelYear = 0;
inline std::uint16_t SelMonth = 0;
inline std::uint16_t SelDay = 0;
inline bool AlmanacFound = false;
inline std::string NextSunriseText;   // almanac field; line buffer of the schedule lookups
inline std::string SunriseText;       // almanac field; tattva cell of the minute table
inline std::string SunsetText;        // almanac field; planet cell of the minute table
inline ShortText<3> SunriseHourText, SunriseMinuteText;
inline ShortText<3> SunsetHourText, SunsetMinuteText;
inline ShortText<3> NextSunriseHourText, NextSunriseMinuteText;
inline std::uint16_t SunriseHour = 0, SunriseMinute = 0;
inline std::uint16_t SunsetHour = 0, SunsetMinute = 0;
inline std::uint16_t NextSunriseHour = 0, NextSunriseMinute = 0;
inline ShortText<18> DayRulerText;
inline std::int32_t ParseErrorPos = 0;  // error position of the last TextToInt; nothing examines it

// --- Day and night lengths --------------------------------------------------
inline std::int32_t DayHours = 0, DayMinutes = 0, NightHours = 0, NightMinutes = 0;
inline std::int32_t DayTotalMinutes = 0, NightTotalMinutes = 0;
inline double DayHourLength = 0, NightHourLength = 0;
inline ShortText<100> DayHoursText, DayMinutesText, NightHoursText, NightMinutesText;
inline ShortText<100> DayTotalText, NightTotalText;
inline ShortText<100> DayHourText, NightHourText;

// --- Schedules and tables ---------------------------------------------------
inline ShortText<100> LineBuffer;
inline ShortText<9> PlanetLabel;
inline std::string MinuteKey;
inline std::string RecordDate;
inline std::string DayFileName;
inline std::string PackLine, PackPrefix;
inline std::string FixLine;
inline std::int32_t SkipRecords = 0;
inline std::int32_t MonthDays = 0;
inline ShortText<6> SummerStartText, SummerEndText;

// --- Flags -------------------------------------------------------------------
inline bool DateEdited = false;
inline bool SummerTime = false;
inline bool LeapYear = false;
inline bool DayReady = false;
inline bool SingleDayMode = false;

// --- Text files --------------------------------------------------------------
inline TextFile LookupFile;        // "t.txt" / "t1.txt" in the minute lookups
inline TextFile TableFile;         // the minute table being written
inline TextFile BatchAlmanacFile;  // "s.dat" read by the day-file generator
inline TextFile PackInFile, PackOutFile;
inline TextFile FixInFile, FixOutFile;

// Puts every variable above back to its start value, closes the shared files
// and clears the pending I/O error code. Tests use it.
void ResetDeklar();

// --- Lookups -----------------------------------------------------------------
// Most characters kept of one almanac line. A record's lines hold a few; a
// damaged almanac (LF line ends: one "line" of the whole file) is so read in
// bounded work and memory per record, and fails as any other bad record.
constexpr std::size_t AlmanacLineKeep = 255;
// Finds DateKey (one trailing space trimmed) in the almanac "c:\dech\s.dat".
void FindAlmanacDay();
// Cuts an almanac time text ("7.05", "16.42") into its hour and minute texts
// by position, never reading beyond the text.
void SplitTimeText(std::string_view text, ShortText<3>& hour, ShortText<3>& minute);
// The tattva that begins at MinuteKey, from "t.txt", into SunriseText.
void FindTattvaStart();
// The planetary hour that begins at MinuteKey, from "t1.txt", into SunsetText.
void FindPlanetStart();
