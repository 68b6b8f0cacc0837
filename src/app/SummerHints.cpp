/*
 * Works out which day to name in the hints of the two summer-time fields, from the year typed and
 * the system's time zone. The year text is checked first, then the zone's rules for that year are
 * looked up and sorted into a kind, which decides the wording. A general hint stands in when the
 * year, the zone or its rules are not known. Texts are put together in UTF-8 and converted to
 * Windows-1250 at the end, in one helper.
 */
#include "app/SummerHints.h"

#include <charconv>

#include "app/Unit2.h"
#include "text/Cp1250.h"
#include "zones/TimeZones.h"

namespace {

// The weekday before a change (1 Monday ... 7 Sunday), as a hint begins with it.
std::string DayName(int weekday)
{
    static const char* const names[] = {"Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota", "Neděle"};
    // A number outside 1 to 7 gives the neutral "Den" instead of reading past the table.
    return weekday >= 1 && weekday <= 7 ? names[weekday - 1] : "Den";
}

std::string DayHint(int weekday, int day, int month)
{
    return DayName(weekday) + " před změnou času: " + zones::DayKey(day, month);
}

// A year of four digits as Edit2 holds it; 0 for anything else, such as a
// year still being typed.
int YearOf(const std::string& text)
{
    int year = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
    // The length check alone would let "20a5" through, so the parser must also stop exactly at the
    // end. "0999" and "-999" have four characters but fall below 1000.
    if (text.size() != 4 || ec != std::errc() || end != text.data() + text.size() || year < 1000)
        return 0;
    return year;
}

SummerFieldHints Hints(const std::string& start, const std::string& end) { return {ToCp1250(start), ToCp1250(end)}; }

}  // namespace

SummerFieldHints SummerHintsFor(const std::string& yearText)
{
    SummerFieldHints general = Hints("Sobota před změnou času na letní čas", "Sobota před změnou času na zimní čas");
    const int year = YearOf(yearText);
    const std::string zone = zones::SystemZoneId();
    if (year == 0 || zone.empty())
        return general;
    const zones::YearRules rules = zones::RulesFor(zone, year);
    if (!rules.known)
        return general;
    const zones::SummerDays days = zones::SummerDaysOf(rules, year);
    // Built before the kind is looked at, but used only where the year has a pair of changes to
    // name.
    const std::string start = DayHint(days.startWeekday, days.startDay, days.startMonth);
    const std::string end = DayHint(days.endWeekday, days.endDay, days.endMonth);
    const std::string inYear = " v roce " + std::to_string(year);
    switch (days.kind) {
    case zones::SummerDays::Kind::None: {
        const std::string none = "Časové pásmo " + zone + " nemá" + inYear + " letní čas";
        return Hints(none, none);
    }
    case zones::SummerDays::Kind::InYear: return Hints(start, end);
    // The note tells the reader that summer time runs over the turn of the year, so its end can
    // come earlier in the year than its start.
    case zones::SummerDays::Kind::SpansNewYear: {
        const std::string note = " (letní čas trvá přes Nový rok)";
        return Hints(start + note, end + note);
    }
    // Leaves the switch for the text below, which names no day and is the same for both fields.
    case zones::SummerDays::Kind::Irregular: break;
    }
    const std::string irregular = "Časové pásmo " + zone + " mění" + inYear + " čas jinak než o hodinu tam a zpět";
    return Hints(irregular, irregular);
}

void ShowSummerHints(TForm2& form)
{
    const SummerFieldHints hints = SummerHintsFor(form.Edit2.Text());
    form.Edit3.SetHint(hints.start);
    form.Edit4.SetHint(hints.end);
}
