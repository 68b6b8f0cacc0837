// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// All mutable state of the application in one place: the variables of the
// unit Deklar and the state that the window's procedures keep between calls.
// Every member has its start value here; ResetDeklar assigns a fresh World,
// so a reset cannot drift from these declarations. The prescribed names
// (BreathLimit, DateKey, ...) are references to the members of TheWorld
// (state/Deklar.h).

#include <cstdint>
#include <string>

#include "text/Conversions.h"
#include "text/Rhythm.h"
#include "text/ShortText.h"
#include "text/TextFile.h"

class DayFilePacker;
class HeldSchedules;

// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): one object; members in the unit's order
struct World {
    // --- Breathing exercise ---------------------------------------------------
    std::int32_t BreathLimit = 0;  // seconds of an inhale or exhale phase minus one
    std::int32_t HoldLimit = 0;    // seconds of the hold phase minus one
    bool Running = false;
    bool Paused = false;
    std::string PhaseName;  // "Nádech", "Dechová zádrž", "Výdech", "Zádrž po výdechu" or empty
    DateStamp PhaseStart = 0;
    DateStamp ExerciseStart = 0;
    DateStamp TickTime = 0;
    DateStamp PhaseElapsed = 0;
    DateStamp TotalElapsed = 0;
    DateStamp LastPhaseElapsed = 0;
    DateStamp LastTotalElapsed = 0;
    std::uint16_t PhaseSeconds = 0;
    std::uint16_t StopwatchSeconds = 0;
    std::string StopwatchText;
    std::int32_t PhasePercent = 0;
    // Beyond the five presets: the exhale's own limit when it differs from the
    // inhale's (-1: BreathLimit, as for every preset); a HoldLimit of -1 skips
    // the hold; the limit of the hold after the exhale (-1: none, three
    // phases as the presets). A session of SessionMinutes (0: until Stop).
    // Cues on or off, and their volume in percent.
    std::int32_t ExhaleLimit = -1;
    std::int32_t RestLimit = -1;
    std::int32_t SessionMinutes = 0;
    bool CuesOn = true;
    std::int32_t CueVolume = 100;
    // The user's own rhythm and the rhythm button chosen last (0-4:
    // Button5-Button9, 5: the user's own).
    Rhythm OwnRhythm = kDefaultOwnRhythm;
    std::int32_t ChosenRhythm = 0;
    // What the last session that ran to its end took: its time and its
    // breaths (the page shows them until the next Start); -1: none.
    std::int32_t DoneSeconds = -1;
    std::int32_t DoneBreaths = 0;
    std::int32_t BreathsTaken = 0;  // whole breaths of the running exercise
    // The last idle tick changed the phase: what it shows is still the time of
    // the phase that ended, and the next tick shows the new phase from its start.
    bool SwitchingTick = false;

    // --- Selected day -----------------------------------------------------------
    std::string DateKey;       // day key "d.m." as in the almanac
    std::string FullDateText;  // DateKey followed by the year text
    DateStamp SelectedDate = 0;
    std::uint16_t SelYear = 0;
    std::uint16_t SelMonth = 0;
    std::uint16_t SelDay = 0;
    bool AlmanacFound = false;
    std::string NextSunriseText;  // almanac field; line buffer of the schedule lookups
    std::string SunriseText;      // almanac field; tattva cell of the minute table
    std::string SunsetText;       // almanac field; planet cell of the minute table
    ShortText<3> SunriseHourText, SunriseMinuteText;
    ShortText<3> SunsetHourText, SunsetMinuteText;
    ShortText<3> NextSunriseHourText, NextSunriseMinuteText;
    std::uint16_t SunriseHour = 0, SunriseMinute = 0;
    std::uint16_t SunsetHour = 0, SunsetMinute = 0;
    std::uint16_t NextSunriseHour = 0, NextSunriseMinute = 0;
    ShortText<18> DayRulerText;
    std::int32_t ParseErrorPos = 0;  // error position of the last TextToInt; nothing examines it

    // --- Day and night lengths --------------------------------------------------
    std::int32_t DayHours = 0, DayMinutes = 0, NightHours = 0, NightMinutes = 0;
    std::int32_t DayTotalMinutes = 0, NightTotalMinutes = 0;
    double DayHourLength = 0, NightHourLength = 0;
    ShortText<100> DayHoursText, DayMinutesText, NightHoursText, NightMinutesText;
    ShortText<100> DayTotalText, NightTotalText;
    ShortText<100> DayHourText, NightHourText;

    // --- Schedules and tables ---------------------------------------------------
    ShortText<100> LineBuffer;
    ShortText<9> PlanetLabel;
    std::string MinuteKey;
    std::string RecordDate;
    std::string DayFileName;
    std::string PackLine, PackPrefix;
    std::string FixLine;
    std::int32_t SkipRecords = 0;
    std::int32_t MonthDays = 0;
    ShortText<6> SummerStartText, SummerEndText;

    // --- Flags -------------------------------------------------------------------
    bool DateEdited = false;
    bool SummerTime = false;
    bool LeapYear = false;
    bool DayReady = false;
    bool SingleDayMode = false;

    // --- Text files --------------------------------------------------------------
    TextFile LookupFile;        // "t.txt" / "t1.txt" in the minute lookups
    TextFile TableFile;         // the minute table being written
    TextFile BatchAlmanacFile;  // "s.dat" read by the day-file generator
    TextFile PackInFile, PackOutFile;
    TextFile FixInFile, FixOutFile;

    // --- Shell ------------------------------------------------------------------
    bool Closing = false;  // "&Konec" was pressed: the idle handler does nothing more

    // --- Day-file generator run ---------------------------------------------------
    bool runMadeDayFile = false;  // the last run made a day file (the Enter handler shows the memo only then)
    std::string startDayFile;     // the day files this run made for the first and the last
    std::string endDayFile;       // day of summer time (empty: none); only these are corrected

    // --- Whole-day table ------------------------------------------------------------
    // The minute clock and the two cells as the last day analysis set them:
    // "t2.txt" is the table of the analysed day from its sunrise, also after
    // other tables have moved the clock on.
    std::uint16_t analysedSunriseHour = 0, analysedSunriseMinute = 0;
    std::string analysedTattvaCell, analysedPlanetCell;

    // --- Schedule lookups ---------------------------------------------------------
    // The schedules held in memory for one minute table; nullptr: the lookups read the files.
    const HeldSchedules* heldSchedules = nullptr;
    // The stored form of the day file being written, fed by Nacti_cas row by
    // row (none while "t2.txt" is written); set while a month run packs a day.
    DayFilePacker* tablePacker = nullptr;

    // Closes every file above that is open.
    void CloseFiles();
};

// The one world of the program, made at the first call, in its accessor as
// every object of the process is (state/Deklar.cpp).
World& ProgramWorld();

// The name the code uses for it.
inline World& TheWorld = ProgramWorld();
