// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The day analysis: the almanac times of the selected day, its ruling planet and
// tattva, the lengths of day and night and of their planetary hours, the two
// schedule files and the labels of the day view.

#include <array>
#include <cstdint>
#include <string>

#include "state/Schedules.h"
#include "app/window/Unit2.h"
#include "state/DayFiles.h"
#include "state/Deklar.h"
#include "text/Clock.h"
#include "text/Conversions.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"

namespace {

std::uint16_t TimeNumber(const ShortText<3>& text)
{
    return static_cast<std::uint16_t>(TextToInt(text, ParseErrorPos));
}

// The six almanac times as numbers, the summer-time hour added; the sunrise
// is the first minute of the day's tables.
void ReadTimeNumbers()
{
    SunriseHour = TimeNumber(SunriseHourText);
    SunriseMinute = TimeNumber(SunriseMinuteText);
    SunsetHour = TimeNumber(SunsetHourText);
    SunsetMinute = TimeNumber(SunsetMinuteText);
    NextSunriseHour = TimeNumber(NextSunriseHourText);
    NextSunriseMinute = TimeNumber(NextSunriseMinuteText);
    if (SummerTime) {
        SunriseHour += 1;
        SunsetHour += 1;
        NextSunriseHour += 1;
    }
    // Where the whole-day table of this day starts.
    TheWorld.analysedSunriseHour = SunriseHour;
    TheWorld.analysedSunriseMinute = SunriseMinute;
    TheWorld.analysedTattvaCell = SunriseText;
    TheWorld.analysedPlanetCell = SunsetText;
}

// The day and night lengths, their planetary hours, and their texts.
void ComputeHourLengths()
{
    ComputeDayNightLengths();
    DayTotalMinutes = DayHours * 60 + DayMinutes;
    NightTotalMinutes = NightHours * 60 + NightMinutes;
    DayHourLength = DayTotalMinutes / 12.0;
    NightHourLength = NightTotalMinutes / 12.0;
    DayHoursText = IntText(DayHours);
    DayMinutesText = IntText(DayMinutes);
    NightHoursText = IntText(NightHours);
    NightMinutesText = IntText(NightMinutes);
    DayTotalText = IntText(DayTotalMinutes);
    NightTotalText = IntText(NightTotalMinutes);
    DayHourText = RealTextW(DayHourLength, 2, 0);
    NightHourText = RealTextW(NightHourLength, 2, 0);
}

}  // namespace

void ComputeDayNightLengths()
{
    const DayNightLengths lengths =
        LengthsOfDayAndNight(SunriseHour, SunriseMinute, SunsetHour, SunsetMinute, NextSunriseHour, NextSunriseMinute);
    DayHours = lengths.dayHours;
    DayMinutes = lengths.dayMinutes;
    NightHours = lengths.nightHours;
    NightMinutes = lengths.nightMinutes;
}

void TForm2::Bx(QObject*)
{
    if (ApplyPlaceSummerTime())
        return;
    DayReady = false;
    DateKey = Edit1.Text();
    Label1.SetCaption(DateCaption(DateKey, Edit2.Text()));

    FindAlmanacDay();
    if (!AlmanacFound)
        return;
    if (Edit2.Text().size() < 4) {
        ShowMessage("Není zadán rok !"_cp);
        return;
    }

    FullDateText = DateKey + Edit2.Text();
    SelYear = static_cast<std::uint16_t>(TextToIntStrict(Edit2.Text()));
    SelectedDate = TextToDate(FullDateText);
    const DateParts date = DateFields(SelectedDate);
    SelYear = date.year;
    SelMonth = date.month;
    SelDay = date.day;
    Edit2.SetText(IntText(SelYear));

    const auto weekday = static_cast<std::size_t>(WeekdayOf(SelectedDate) - 1);
    DayRulerText = DayRulerTexts()[weekday];
    Label11.SetCaption(DayRulerCaptions()[weekday]);

    SplitTimeText(SunriseText, SunriseHourText, SunriseMinuteText);
    SplitTimeText(SunsetText, SunsetHourText, SunsetMinuteText);
    SplitTimeText(NextSunriseText, NextSunriseHourText, NextSunriseMinuteText);

    if (!WriteTattvaSchedule()) {
        ShowMessage("Soubor nelze zapsat: t.txt"_cp);
        return;
    }

    ReadTimeNumbers();

    Label2.SetCaption("Východ Slunce: "_cp + AlmanacTimeText(SunriseHour, SunriseMinute));
    Label4.SetCaption("Západ Slunce:  "_cp + AlmanacTimeText(SunsetHour, SunsetMinute));
    Label6.SetCaption("Východ Slunce příští den:  "_cp + AlmanacTimeText(NextSunriseHour, NextSunriseMinute));

    ComputeHourLengths();

    if (!WritePlanetaryHours()) {
        ShowMessage("Soubor nelze zapsat: t1.txt"_cp);
        return;
    }

    Label8.SetCaption("Počet denních hodin: "_cp + DayHoursText.Str() + " hod " + DayMinutesText.Str() +
                      " min = " + DayTotalText.Str() + " min");
    Label9.SetCaption("Počet nočních hodin: "_cp + NightHoursText.Str() + " hod " + NightMinutesText.Str() +
                      " min = " + NightTotalText.Str() + " min");
    Label7.SetCaption("Denní hodina: "_cp + DayHourText.Str() + " min ");
    Label10.SetCaption("Noční hodina: "_cp + NightHourText.Str() + " min ");

    if (!DayFileName.empty())
        Memo1.LoadFromFile("t.txt");

    Label1.SetFocusControl(&Edit1);
    if (Memo1.Visible()) {
        Label1.SetCaption("&Rozpis tatev:"_cp);
        Label1.SetFocusControl(&Memo1);
    }
    DayReady = true;
    // The place line's reminders follow the day shown.
    ShowPlace();
}
