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

// From one planetary hour's start to the next one's.
void PlanetStep(int& hour, int& minute, PlanetaryHourStep& step)
{
    minute += step.hourLength;
    NextHourStart(hour, minute, step);
    WrapHour(hour);
}

}  // namespace

// --- Tattva schedule --------------------------------------------------------------

void FormatTattvaLine(const std::string& label, int hour, const ShortText<2>& minuteText)
{
    ShortText<31> head(DayRulerText.Str());
    head += label;
    LineBuffer = head.Str() + IntText(hour) + ":" + minuteText.Str();
    while (LineBuffer.Length() < TattvaLineWidth)
        LineBuffer += " ";
}

bool WriteTattvaSchedule()
{
    bool midnightPassed = false;
    TextFile file;
    file.Assign("t.txt");
    file.OpenWriteAnew();

    int hour = TextToInt(SunriseHourText, ParseErrorPos);
    int minute = TextToInt(SunriseMinuteText, ParseErrorPos);
    int endHour = TextToInt(NextSunriseHourText, ParseErrorPos);
    if (SummerTime) {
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
        for (int k = 0; k < TattvaCount; ++k) {
            FormatTattvaLine(TattvaLabels()[k], hours[k], MinuteText(minutes[k]));
            file.WriteText(LineBuffer.Str());
            file.WriteLine();
        }

        hour = hours[TattvaCount - 1];
        minute = minutes[TattvaCount - 1];
        TattvaStep(hour, minute);
        if (hour == 0 || hours[1] == 0 || hours[2] == 0 || hours[3] == 0 || hours[4] == 0)
            midnightPassed = true;
    }
    file.CloseFile();
    return !file.Failed();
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

void FirstPlanet()
{
    for (std::size_t day = 0; day < DayRulerTexts().size(); ++day) {
        if (DayRulerText == DayRulerTexts()[day]) {
            PlanetLabel = FirstPlanets()[day];
            return;
        }
    }
}

void NextPlanet()
{
    const auto& labels = PlanetLabels();
    for (int k = 0; k < PlanetCount; ++k) {
        if (PlanetLabel == labels[k]) {
            PlanetLabel = labels[(k + 1) % PlanetCount];
            return;
        }
    }
}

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
        hour = SunsetHour;
        minute = SunsetMinute;
    }
    step.hourCounter += 1;
    step.hourLength =
        step.hourCounter > 12 ? TextToInt(NightHourText, ParseErrorPos) : TextToInt(DayHourText, ParseErrorPos);
}

void WrapHour(int& hour)
{
    if (hour == 24)
        hour = 0;
    if (hour == 25)
        hour = 1;
    if (hour == 26)
        hour = 2;
}

void FormatPlanetLine(int hour, const ShortText<2>& minuteText)
{
    LineBuffer = PlanetLabel.Str() + IntText(hour) + ":" + minuteText.Str();
    while (LineBuffer.Length() < PlanetLineWidth)
        LineBuffer += " ";
}

bool WritePlanetaryHours()
{
    TextFile file;
    file.Assign("t1.txt");
    file.OpenWriteAnew();

    int hour = TextToInt(SunriseHourText, ParseErrorPos);
    int minute = TextToInt(SunriseMinuteText, ParseErrorPos);
    if (SummerTime)
        hour += 1;

    PlanetaryHourStep step;
    step.hourCounter = 1;
    step.hourLength = TextToInt(DayHourText, ParseErrorPos);
    int lineCounter = 1;
    FirstPlanet();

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
            FormatPlanetLine(hours[k], MinuteText(minutes[k]));
            file.WriteText(LineBuffer.Str());
            file.WriteLine();
            NextPlanet();
            if (++lineCounter > ScheduleHours) {
                file.CloseFile();
                return !file.Failed();
            }
        }
        hour = hours[PlanetCount - 1];
        minute = minutes[PlanetCount - 1];
        PlanetStep(hour, minute, step);
    }
    file.CloseFile();
    return !file.Failed();
}
