#include "state/Deklar.h"

void ResetDeklar()
{
    BreathLimit = HoldLimit = 0;
    Running = Paused = false;
    PhaseName.clear();
    PhaseStart = ExerciseStart = TickTime = 0;
    PhaseElapsed = TotalElapsed = LastPhaseElapsed = LastTotalElapsed = 0;
    PhaseSeconds = StopwatchSeconds = 0;
    StopwatchText.clear();
    PhasePercent = 0;

    DateKey.clear();
    FullDateText.clear();
    SelectedDate = 0;
    SelYear = SelMonth = SelDay = 0;
    AlmanacFound = false;
    NextSunriseText.clear();
    SunriseText.clear();
    SunsetText.clear();
    SunriseHourText = SunriseMinuteText = "";
    SunsetHourText = SunsetMinuteText = "";
    NextSunriseHourText = NextSunriseMinuteText = "";
    SunriseHour = SunriseMinute = SunsetHour = SunsetMinute = 0;
    NextSunriseHour = NextSunriseMinute = 0;
    DayRulerText = "";
    ParseErrorPos = 0;

    DayHours = DayMinutes = NightHours = NightMinutes = 0;
    DayTotalMinutes = NightTotalMinutes = 0;
    DayHourLength = NightHourLength = 0;
    DayHoursText = DayMinutesText = NightHoursText = NightMinutesText = "";
    DayTotalText = NightTotalText = DayHourText = NightHourText = "";

    LineBuffer = "";
    PlanetLabel = "";
    MinuteKey.clear();
    RecordDate.clear();
    DayFileName.clear();
    PackLine.clear();
    PackPrefix.clear();
    FixLine.clear();
    SkipRecords = MonthDays = 0;
    SummerStartText = SummerEndText = "";

    DateEdited = SummerTime = LeapYear = DayReady = SingleDayMode = false;

    for (TextFile* file : {&LookupFile, &TableFile, &BatchAlmanacFile, &PackInFile, &PackOutFile,
                           &FixInFile, &FixOutFile})
        if (file->GetMode() != TextFile::Mode::Closed)
            file->CloseFile();
    TakeIoError();
}
