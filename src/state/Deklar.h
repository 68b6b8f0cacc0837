// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application-wide variables shared by the window's handlers and the plain
// procedures, with the lookups that work on them. Each name refers to its
// member of TheWorld (state/World.h), where its start value is declared:
// zero, false, the empty text or a closed file; start-up sets the rest.

#include <cstdint>
#include <string>
#include <string_view>

#include "state/World.h"
#include "text/Conversions.h"
#include "text/ShortText.h"
#include "text/TextFile.h"

// --- Breathing exercise ---------------------------------------------------
inline std::int32_t& BreathLimit = TheWorld.BreathLimit;
inline std::int32_t& HoldLimit = TheWorld.HoldLimit;
inline bool& Running = TheWorld.Running;
inline bool& Paused = TheWorld.Paused;
inline std::string& PhaseName = TheWorld.PhaseName;
inline DateStamp& PhaseStart = TheWorld.PhaseStart;
inline DateStamp& ExerciseStart = TheWorld.ExerciseStart;
inline DateStamp& TickTime = TheWorld.TickTime;
inline DateStamp& PhaseElapsed = TheWorld.PhaseElapsed;
inline DateStamp& TotalElapsed = TheWorld.TotalElapsed;
inline DateStamp& LastPhaseElapsed = TheWorld.LastPhaseElapsed;
inline DateStamp& LastTotalElapsed = TheWorld.LastTotalElapsed;
inline std::uint16_t& PhaseSeconds = TheWorld.PhaseSeconds;
inline std::uint16_t& StopwatchSeconds = TheWorld.StopwatchSeconds;
inline std::string& StopwatchText = TheWorld.StopwatchText;
inline std::int32_t& PhasePercent = TheWorld.PhasePercent;
inline std::int32_t& ExhaleLimit = TheWorld.ExhaleLimit;
inline std::int32_t& SessionMinutes = TheWorld.SessionMinutes;
inline bool& CuesOn = TheWorld.CuesOn;
inline std::int32_t& RestLimit = TheWorld.RestLimit;
inline std::int32_t& CueVolume = TheWorld.CueVolume;
inline Rhythm& OwnRhythm = TheWorld.OwnRhythm;
inline std::int32_t& DoneSeconds = TheWorld.DoneSeconds;
inline std::int32_t& DoneBreaths = TheWorld.DoneBreaths;
inline std::int32_t& BreathsTaken = TheWorld.BreathsTaken;
inline std::int32_t& ChosenRhythm = TheWorld.ChosenRhythm;
inline bool& SwitchingTick = TheWorld.SwitchingTick;

// --- Selected day -----------------------------------------------------------
inline std::string& DateKey = TheWorld.DateKey;
inline std::string& FullDateText = TheWorld.FullDateText;
inline DateStamp& SelectedDate = TheWorld.SelectedDate;
inline std::uint16_t& SelYear = TheWorld.SelYear;
inline std::uint16_t& SelMonth = TheWorld.SelMonth;
inline std::uint16_t& SelDay = TheWorld.SelDay;
inline bool& AlmanacFound = TheWorld.AlmanacFound;
inline std::string& NextSunriseText = TheWorld.NextSunriseText;
inline std::string& SunriseText = TheWorld.SunriseText;
inline std::string& SunsetText = TheWorld.SunsetText;
inline ShortText<3>& SunriseHourText = TheWorld.SunriseHourText;
inline ShortText<3>& SunriseMinuteText = TheWorld.SunriseMinuteText;
inline ShortText<3>& SunsetHourText = TheWorld.SunsetHourText;
inline ShortText<3>& SunsetMinuteText = TheWorld.SunsetMinuteText;
inline ShortText<3>& NextSunriseHourText = TheWorld.NextSunriseHourText;
inline ShortText<3>& NextSunriseMinuteText = TheWorld.NextSunriseMinuteText;
inline std::uint16_t& SunriseHour = TheWorld.SunriseHour;
inline std::uint16_t& SunriseMinute = TheWorld.SunriseMinute;
inline std::uint16_t& SunsetHour = TheWorld.SunsetHour;
inline std::uint16_t& SunsetMinute = TheWorld.SunsetMinute;
inline std::uint16_t& NextSunriseHour = TheWorld.NextSunriseHour;
inline std::uint16_t& NextSunriseMinute = TheWorld.NextSunriseMinute;
inline ShortText<18>& DayRulerText = TheWorld.DayRulerText;
inline std::int32_t& ParseErrorPos = TheWorld.ParseErrorPos;

// --- Day and night lengths --------------------------------------------------
inline std::int32_t& DayHours = TheWorld.DayHours;
inline std::int32_t& DayMinutes = TheWorld.DayMinutes;
inline std::int32_t& NightHours = TheWorld.NightHours;
inline std::int32_t& NightMinutes = TheWorld.NightMinutes;
inline std::int32_t& DayTotalMinutes = TheWorld.DayTotalMinutes;
inline std::int32_t& NightTotalMinutes = TheWorld.NightTotalMinutes;
inline double& DayHourLength = TheWorld.DayHourLength;
inline double& NightHourLength = TheWorld.NightHourLength;
inline ShortText<100>& DayHoursText = TheWorld.DayHoursText;
inline ShortText<100>& DayMinutesText = TheWorld.DayMinutesText;
inline ShortText<100>& NightHoursText = TheWorld.NightHoursText;
inline ShortText<100>& NightMinutesText = TheWorld.NightMinutesText;
inline ShortText<100>& DayTotalText = TheWorld.DayTotalText;
inline ShortText<100>& NightTotalText = TheWorld.NightTotalText;
inline ShortText<100>& DayHourText = TheWorld.DayHourText;
inline ShortText<100>& NightHourText = TheWorld.NightHourText;

// --- Schedules and tables ---------------------------------------------------
inline ShortText<100>& LineBuffer = TheWorld.LineBuffer;
inline ShortText<9>& PlanetLabel = TheWorld.PlanetLabel;
inline std::string& MinuteKey = TheWorld.MinuteKey;
inline std::string& RecordDate = TheWorld.RecordDate;
inline std::string& DayFileName = TheWorld.DayFileName;
inline std::string& PackLine = TheWorld.PackLine;
inline std::string& PackPrefix = TheWorld.PackPrefix;
inline std::string& FixLine = TheWorld.FixLine;
inline std::int32_t& SkipRecords = TheWorld.SkipRecords;
inline std::int32_t& MonthDays = TheWorld.MonthDays;
inline ShortText<6>& SummerStartText = TheWorld.SummerStartText;
inline ShortText<6>& SummerEndText = TheWorld.SummerEndText;

// --- Flags -------------------------------------------------------------------
inline bool& DateEdited = TheWorld.DateEdited;
inline bool& SummerTime = TheWorld.SummerTime;
inline bool& LeapYear = TheWorld.LeapYear;
inline bool& DayReady = TheWorld.DayReady;
inline bool& SingleDayMode = TheWorld.SingleDayMode;

// --- Text files --------------------------------------------------------------
inline TextFile& LookupFile = TheWorld.LookupFile;
inline TextFile& TableFile = TheWorld.TableFile;
inline TextFile& BatchAlmanacFile = TheWorld.BatchAlmanacFile;
inline TextFile& PackInFile = TheWorld.PackInFile;
inline TextFile& PackOutFile = TheWorld.PackOutFile;
inline TextFile& FixInFile = TheWorld.FixInFile;
inline TextFile& FixOutFile = TheWorld.FixOutFile;

// --- Shell -------------------------------------------------------------------
inline bool& Closing = TheWorld.Closing;

// Closes the world's files, assigns a fresh World and clears the pending I/O
// error code: every variable is back at its start value. Tests use it.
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
