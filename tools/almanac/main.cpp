// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ombrava-almanac: computes the sunrise and sunset almanac "s.dat" of a place
// in the form the application reads, installs it, checks an almanac, and
// tells the summer-time days of a time zone.

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTranslator>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "MessagesLocale.h"
#include "almanac/AlmanacCheck.h"
#include "almanac/AlmanacFiles.h"
#include "almanac/AlmanacMaker.h"
#include "text/Conversions.h"
#include "text/Cp1250.h"
#include "text/NativeFiles.h"
#include "text/TextFile.h"
#include "zones/Cities.h"
#include "zones/TimeZones.h"

namespace {

// A pattern in the user's language: Czech under a Czech locale (the
// translation built into the program), else as written.
std::string Translated(const char* pattern)
{
    // The context name must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds
    // nothing. Without a translation Qt returns the pattern itself, so a message is never lost.
    return QCoreApplication::translate("ombrava-almanac", pattern).toStdString();
}

// A message in the user's language; %1, %2 ... take `args`.
std::string Tr(const char* text, const std::vector<std::string>& args = {}) { return FillIn(Translated(text), args); }

// True when the messages are Czech (a translation for the locale was loaded).
bool IsCzech() { return Tr(QT_TRANSLATE_NOOP("ombrava-almanac", " and ")) != " and "; }

// Exit status for a request that was understood but could not be done; kExitUsage is for arguments
// that make no sense. The help text promises both numbers.
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;
// Both ends are allowed. The help text repeats the years as plain words, so a change here needs
// one there.
constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2200;

// The macro only marks the text for the translators; Tr looks it up when it is printed. The
// English text is the key, so changing even a space here loses the translation until that is
// updated too.
constexpr const char* kUsage =
    QT_TRANSLATE_NOOP("ombrava-almanac",
                      "Usage: ombrava-almanac --lat DEGREES --lon DEGREES --utc-offset HOURS --year YEAR\n"
                      "                       [--output FILE | --install] [--force]\n"
                      "       ombrava-almanac --zone ZONE --year YEAR [--lat DEGREES] [--lon DEGREES]\n"
                      "                       [--utc-offset HOURS] [--output FILE | --install] [--force]\n"
                      "       ombrava-almanac --summer-days [--zone ZONE] [--year YEAR]\n"
                      "       ombrava-almanac --list-zones [TEXT]\n"
                      "       ombrava-almanac --find TEXT\n"
                      "       ombrava-almanac --check FILE\n"
                      "       ombrava-almanac --help\n");

// Printed after kUsage, never alone, hence the empty first line. The ranges, defaults and exit
// statuses named here are repeated from the code and have to be kept in step by hand.
constexpr const char* kHelp =
    QT_TRANSLATE_NOOP("ombrava-almanac",
                      "\n"
                      "Computes the sunrise and sunset almanac of a place and writes it as the\n"
                      "almanac file that Ombrava reads (\"s.dat\"): 366 records of three lines (day\n"
                      "key, sunrise, sunset) from 1.1. to 31.12., always with 29.2., in Windows-1250\n"
                      "with CR LF line ends. Times are local standard time (never summer time),\n"
                      "written as the hour, \".\" and two-digit minutes, e.g. 7.05 and 16.42.\n"
                      "\n"
                      "Your own place in one step (the zone's principal city, its standard time,\n"
                      "the almanac put where Ombrava reads it):\n"
                      "  ombrava-almanac --zone Europe/Prague --year 2026 --install\n"
                      "\n"
                      "Options (a value may also be given as --option=VALUE; a decimal number may\n"
                      "have a decimal point or a decimal comma, 50.0755 or 50,0755):\n"
                      "  --lat DEGREES       latitude in decimal degrees, north positive (-90 to 90)\n"
                      "  --lon DEGREES       longitude in decimal degrees, east positive (-180 to 180)\n"
                      "  --utc-offset HOURS  offset of local standard time from UTC in hours, -14 to 14,\n"
                      "                      fractions allowed in whole minutes (1, -5, 5.5, 5.75)\n"
                      "  --zone ZONE         a time zone of the system's tz database (Debian tzdata),\n"
                      "                      e.g. Europe/Prague: the coordinates of its principal city\n"
                      "                      (zone1970.tab, else zone.tab) and its standard time (the\n"
                      "                      lowest offset of the year, i.e. winter time); --lat, --lon\n"
                      "                      and --utc-offset given beside it take their place\n"
                      "  --year YEAR         the year to compute, 1800 to 2200\n"
                      "  --output FILE       the file to write (default \"s.dat\")\n"
                      "  --install           write the almanac where Ombrava reads it, instead of\n"
                      "                      --output: s.dat in the working folder ($OMBRAVA_HOME,\n"
                      "                      default ~/Ombrava) and c:\\dech\\s.dat (dech/s.dat below\n"
                      "                      $OMBRAVA_DRIVE_C, default ~/.local/share/ombrava/drive_c);\n"
                      "                      both files are written or neither is changed\n"
                      "  --force             replace an existing file (only a regular file is replaced,\n"
                      "                      never a folder, link, FIFO or device)\n"
                      "  --summer-days       print the two days to type into \"Letní čas od:\" and\n"
                      "                      \"Do:\" for the zone (default: the system's zone) and the\n"
                      "                      year (default: this year): the day before each change of\n"
                      "                      the clocks, usually a Saturday\n"
                      "  --list-zones [TEXT] list the zones whose names contain TEXT, or whose cities\n"
                      "                      are called so (Czech or English names, any case, with or\n"
                      "                      without diacritics: Praha, prague, Plzen), with the\n"
                      "                      coordinates of their principal cities\n"
                      "  --find TEXT         list the cities called so, as --list-zones matches them,\n"
                      "                      with their country, coordinates and zone (Debian\n"
                      "                      libgweather-4-common and the zone tables)\n"
                      "  --check FILE        check an almanac: CR LF line ends, 366 days 1.1. to 31.12.\n"
                      "                      in calendar order, day keys, times H.MM, sunrise before\n"
                      "                      sunset; names the line of the first problem\n"
                      "  --help              show this text\n"
                      "\n"
                      "Sunrise and sunset are the moments when the centre of the Sun stands 0.8333\n"
                      "degrees below the horizon (34' of refraction and 16' of the Sun's radius),\n"
                      "computed with Jean Meeus's solar equations as the NOAA solar calculator uses\n"
                      "them, each rounded to the nearest minute and counted in the local day in which\n"
                      "it falls.\n"
                      "\n"
                      "29.2. in a year that is not a leap year: the file always holds the record,\n"
                      "and for such a year its times are the mean of the unrounded times of 28.2.\n"
                      "and 1.3., rounded to the nearest minute.\n"
                      "\n"
                      "A place where some day has no sunrise or no sunset (polar day or night), where\n"
                      "a time rounds to 24.00, or where some day's sunset does not come after its\n"
                      "sunrise (a standard-time offset far from the longitude), cannot be written in\n"
                      "this form: the program then names the first such day and writes nothing.\n"
                      "\n"
                      "Exit status: 0 done, 1 refused, not written or a problem found, 2 bad arguments.\n"
                      "\n"
                      "Example (Prague, standard time UTC+1):\n"
                      "  ombrava-almanac --lat 50.0755 --lon 14.4378 --utc-offset 1 --year 2024\n");

// An empty optional means "not given", which differs from any value. That lets SetValue notice a
// repeated option, CheckCombination notice a conflict, and ResolvePlace fill in only what the user
// left out.
struct Options {
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<double> utcOffset;
    std::optional<int> year;
    std::optional<std::string> zone;
    // Stays empty when --output is missing; main puts in "s.dat" later. A default stored here
    // would make --install look as if it clashed with --output.
    std::optional<std::string> output;
    std::optional<std::string> listZones;  // the text to look for, possibly empty
    std::optional<std::string> check;
    std::optional<std::string> find;
    bool summerDays = false;
    bool install = false;
    bool force = false;
    bool help = false;
};

using Place = almanac::Site;

// Thrown while the arguments are read and caught in main, which prints the usage and ends with
// status 2. The message is already in the user's language, so the translator has to be installed
// before parsing begins.
struct UsageError {
    std::string message;
};

// True for a number typed with two signs ("+-50", "-+50", "--50"), which
// would otherwise be read as one of them.
bool HasTwoSigns(std::string_view text)
{
    // Looks only at the first two characters, so "-5" and "5" pass, and text shorter than two
    // characters has no second sign to look at.
    const auto sign = [](char c) { return c == '+' || c == '-'; };
    return text.size() >= 2 && sign(text[0]) && sign(text[1]);
}

// A decimal number as people type it: an optional sign, and a decimal point
// or a decimal comma (50.0755 or 50,0755).
std::optional<double> ParseReal(std::string_view typed)
{
    // Needed because the leading plus is removed below: "+-50" would then be read as -50.
    if (HasTwoSigns(typed))
        return std::nullopt;
    // Works on a copy, because from_chars knows only the decimal point, whatever the locale.
    // "50,0755" becomes "50.0755", while "1.000,5" becomes "1.000.5" and is refused below for its
    // second point.
    std::string text(typed);
    for (char& c : text)
        if (c == ',')
            c = '.';
    // from_chars takes a minus but no plus, so a plus is dropped first. A lone "+" leaves nothing
    // and counts as no number.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up, so "50N" is refused instead of being read as 50. from_chars
    // also reads "inf" and "nan", which the last test keeps out; a nan would slip through every
    // range comparison.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The same rules as ParseReal, for whole numbers: "+2024" is read as 2024, while "2024.0", an
// empty text and a number too large for an int give no value.
std::optional<int> ParseInt(std::string_view text)
{
    if (HasTwoSigns(text))
        return std::nullopt;
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

double RealInRange(const std::string& option, const std::string& value, double low, double high)
{
    // ParseReal would refuse two signs as well; asking first gives the user the exact reason.
    if (HasTwoSigns(value))
        throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 has two signs: \"%2\""), {option, value})};
    const std::optional<double> v = ParseReal(value);
    if (!v)
        throw UsageError{
            Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 needs a decimal number, not \"%2\""), {option, value})};
    // Both limits are themselves allowed. They are shown as whole numbers, so a caller that passes
    // a fractional limit would see it cut in the message.
    if (*v < low || *v > high)
        throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 must lie between %2 and %3, not %4"),
                            {option, IntText(static_cast<int>(low)), IntText(static_cast<int>(high)), value})};
    return *v;
}

// Throws for anything but a whole year within the limits, so the result always holds a value; the
// optional merely suits the field in Options.
std::optional<int> YearValue(const std::string& value)
{
    if (HasTwoSigns(value))
        throw UsageError{
            Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 has two signs: \"%2\""), {std::string("--year"), value})};
    const std::optional<int> year = ParseInt(value);
    if (!year)
        throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "--year needs a whole number, not \"%1\""), {value})};
    if (*year < kFirstYear || *year > kLastYear)
        throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 must lie between %2 and %3, not %4"),
                            {std::string("--year"), IntText(kFirstYear), IntText(kLastYear), value})};
    return year;
}

// The value of an option that takes one; each may be given once.
void SetValue(Options& opt, const std::string& arg, const std::string& value)
{
    // Works for any optional field. It runs before the value is looked at, so a second --lat is
    // reported as given twice even when its value is bad too.
    const auto once = [&arg](auto& field) {
        if (field)
            throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 is given twice"), {arg})};
    };
    if (arg == "--lat") {
        once(opt.latitude);
        opt.latitude = RealInRange(arg, value, -90, 90);
    } else if (arg == "--lon") {
        once(opt.longitude);
        opt.longitude = RealInRange(arg, value, -180, 180);
    } else if (arg == "--utc-offset") {
        once(opt.utcOffset);
        opt.utcOffset = RealInRange(arg, value, -14, 14);
        // 5.75 hours are 345 minutes and pass; 5.51 hours are 330.6 minutes and are refused. The
        // small tolerance allows for the rounding of binary fractions in the product.
        const double minutes = *opt.utcOffset * 60.0;
        if (std::fabs(minutes - std::round(minutes)) > 1e-6)
            throw UsageError{
                Tr(QT_TRANSLATE_NOOP("ombrava-almanac",
                                     "--utc-offset must be a whole number of minutes (such as 5.5 or 5.75), not %1"),
                   {value})};
    } else if (arg == "--year") {
        once(opt.year);
        opt.year = YearValue(value);
    } else if (arg == "--zone") {
        once(opt.zone);
        // An empty value can arrive as "--zone=" or as an empty quoted word. Stored as it is, it
        // would count as a zone that was given.
        if (value.empty())
            throw UsageError{
                Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "--zone needs a zone name such as Europe/Prague"))};
        opt.zone = value;
    } else if (arg == "--find") {
        once(opt.find);
        if (value.empty())
            throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "--find needs a name such as Brno"))};
        opt.find = value;
    } else if (arg == "--check") {
        once(opt.check);
        if (value.empty())
            throw UsageError{
                Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 needs a file name"), {std::string("--check")})};
        opt.check = value;
    } else {
        // Whatever is not named above lands here and is treated as --output. A new option with a
        // value therefore needs its own branch as well as an entry in the list of known names in
        // ParseArguments.
        once(opt.output);
        if (value.empty())
            throw UsageError{
                Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 needs a file name"), {std::string("--output")})};
        opt.output = value;
    }
}

// Refuses options that do not go together, and a place without its values.
void CheckCombination(const Options& opt)
{
    // What each task allows beside it.
    const bool place = opt.latitude || opt.longitude || opt.utcOffset || opt.output || opt.install || opt.force;
    // The tasks are tested one after another, and each test leaves out those already dealt with:
    // --check together with --find is refused here, so the next condition need not name --check
    // again.
    if (opt.check && (place || opt.year || opt.zone || opt.summerDays || opt.listZones || opt.find))
        throw UsageError{
            Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 takes no other option"), {std::string("--check")})};
    if (opt.find && (place || opt.year || opt.zone || opt.summerDays || opt.listZones))
        throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 takes no other option"), {std::string("--find")})};
    if (opt.listZones && (place || opt.year || opt.zone || opt.summerDays))
        throw UsageError{
            Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 takes no other option"), {std::string("--list-zones")})};
    // --zone and --year are absent from `place` because this task uses both of them.
    if (opt.summerDays && place)
        throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "--summer-days takes only --zone and --year"))};
    // These tasks compute no almanac, so the search for missing values below must not run for
    // them.
    if (opt.check || opt.listZones || opt.summerDays || opt.find)
        return;
    if (opt.install && opt.output)
        throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "--install and --output exclude each other"))};

    // Gathers every missing name before refusing, so the user learns all of them at once: "--year
    // 2024" alone gives "--lat, --lon, --utc-offset".
    std::string missing;
    // With --zone none of the three is required, since ResolvePlace can take them from the zone.
    for (const auto& [have, name] :
         {std::pair{opt.latitude.has_value(), "--lat"}, std::pair{opt.longitude.has_value(), "--lon"},
          std::pair{opt.utcOffset.has_value(), "--utc-offset"}})
        if (!have && !opt.zone)
            missing += std::string(missing.empty() ? "" : ", ") + name;
    // The year is needed even with a zone: nothing supplies a default for it, unlike in
    // SummerDays.
    if (!opt.year)
        missing += std::string(missing.empty() ? "" : ", ") + "--year";
    if (!missing.empty())
        throw UsageError{
            // The hint about --zone would be pointless to someone who has already given one.
            opt.zone
                ? Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "missing %1"), {missing})
                : Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "missing %1 (or --zone ZONE for the place)"), {missing})};
}

// Reads all arguments first and checks how they go together afterwards, so their order on the
// command line does not matter. A bad argument throws UsageError at once, even when --help is also
// present.
Options ParseArguments(int argc, char** argv)
{
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        // Only the first "=" divides name and value: "--output=a=b.dat" gives "--output" and
        // "a=b.dat". A word without the two dashes is left whole, so a file name with "=" in it is
        // not torn apart.
        if (arg.rfind("--", 0) == 0) {
            if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        // Only noted here; the loop goes on, so --help may stand anywhere among the arguments.
        if (arg == "--help" || arg == "-h") {
            opt.help = true;
            continue;
        }
        // Points at the field of the flag that was typed, so the three options share the checks
        // below. Null means that it is none of them.
        bool* flag = arg == "--force"         ? &opt.force
                     : arg == "--install"     ? &opt.install
                     : arg == "--summer-days" ? &opt.summerDays
                                              : nullptr;
        if (flag) {
            // "--force=no" is refused rather than taken as --force, which would do the opposite of
            // what was typed.
            if (inlineValue)
                throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 takes no value"), {arg})};
            if (*flag)
                throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 is given twice"), {arg})};
            *flag = true;
            continue;
        }
        if (arg == "--list-zones") {
            // Handled apart from the other options with a value, because its text may be left out
            // and is then stored as an empty string, which lists all zones.
            if (opt.listZones)
                throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 is given twice"), {arg})};
            // The text is optional: a following word that is no option.
            if (inlineValue)
                opt.listZones = *inlineValue;
            else if (i + 1 < argc && argv[i + 1][0] != '-')
                opt.listZones = argv[++i];
            else
                opt.listZones = std::string();
            continue;
        }
        const bool known = arg == "--lat" || arg == "--lon" || arg == "--utc-offset" || arg == "--year" ||
                           arg == "--output" || arg == "--zone" || arg == "--check" || arg == "--find";
        // Tested before a value is taken, so a mistyped option at the end of the line is called
        // unknown and not said to lack a value.
        if (!known)
            throw UsageError{arg.rfind('-', 0) == 0
                                 ? Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "unknown option %1"), {arg})
                                 : Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "unexpected argument \"%1\""), {arg})};
        // The next word is taken even if it begins with a minus, otherwise "--lon -70.5" could not
        // be written. The price is that "--output --force" takes "--force" as the file name.
        std::string value;
        if (inlineValue)
            value = *inlineValue;
        else if (i + 1 < argc)
            value = argv[++i];
        else
            throw UsageError{Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 needs a value"), {arg})};

        SetValue(opt, arg, value);
    }
    // Help skips the check of the combination, so "--help" alone is not refused for missing
    // coordinates.
    if (opt.help)
        return opt;

    CheckCombination(opt);
    return opt;
}

// The letter replaces the sign: -33.8688 with 'N' and 'S' gives "33.8688 S". Zero counts as
// positive.
std::string CoordinateText(double degrees, char positive, char negative)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f %c", std::fabs(degrees), degrees < 0 ? negative : positive);
    return text;
}

// The coordinates of a table rounded to 1/10000 degree, as they are shown:
// what the program says it used is what it uses.
double Rounded(double degrees) { return std::round(degrees * 1e4) / 1e4; }

// Writes only as much as the offset needs: 3600 is "UTC+1", 20700 is "UTC+5:45", and 3464 is
// "UTC+0:57:44".
std::string OffsetSecondsText(int seconds)
{
    const int whole = std::abs(seconds);
    // The sign is taken from the seconds and not from the hours, because the hours of -1800 are 0
    // and would lose it; the result is "UTC-0:30".
    std::string text = std::string("UTC") + (seconds < 0 ? "-" : "+") + IntText(whole / 3600);
    const int minutes = whole % 3600 / 60, rest = whole % 60;
    // Minutes are written even when they are zero if seconds follow, so that 3605 reads
    // "UTC+1:00:05" and its seconds cannot be taken for minutes.
    if (minutes != 0 || rest != 0)
        text += (minutes < 10 ? ":0" : ":") + IntText(minutes);
    if (rest != 0)
        text += (rest < 10 ? ":0" : ":") + IntText(rest);
    return text;
}

// Prints to the error stream, which keeps standard output for results, and returns the status so
// that a caller can report and leave in one statement.
int UsageFailure(const std::string& message)
{
    std::fprintf(stderr, "ombrava-almanac: %s\n%s", message.c_str(), Tr(kUsage).c_str());
    return kExitUsage;
}

// Like UsageFailure but without the usage text, which would not help when the arguments themselves
// were in order.
int Refused(const std::string& message)
{
    std::fprintf(stderr, "ombrava-almanac: %s\n", message.c_str());
    return kExitRefused;
}

std::string UnknownZone(const std::string& zone, const std::string& root)
{
    // Tells a system without zone tables from a mistyped name. Without the tables --list-zones
    // could not help either, so the message asks about the package instead.
    if (zones::ReadCities(root).empty())
        return Tr(QT_TRANSLATE_NOOP("ombrava-almanac",
                                    "unknown time zone \"%1\" (cannot read zone1970.tab or "
                                    "zone.tab in %2; is the Debian package tzdata installed?)"),
                  {zone, root});
    return Tr(QT_TRANSLATE_NOOP("ombrava-almanac",
                                "unknown time zone \"%1\"; --list-zones TEXT lists the zones "
                                "whose names or cities match TEXT"),
              {zone});
}

// The place of an almanac from the options, with the zone's values where
// the options leave them out. Returns the exit status of a failure, or 0.
int ResolvePlace(const Options& opt, Place& place)
{
    // Dereferenced without a test: CheckCombination has refused any request for an almanac without
    // a year, and one without a zone that lacks any of the three values read below. ResolvePlace
    // must not be called before it.
    place.year = *opt.year;
    if (!opt.zone) {
        place.latitude = *opt.latitude;
        place.longitude = *opt.longitude;
        place.utcOffsetHours = *opt.utcOffset;
        return 0;
    }
    const std::string root = zones::DatabaseRoot();
    const zones::YearRules rules = zones::RulesFor(*opt.zone, place.year);
    // A wrong zone name is treated as a bad argument, status 2, unlike the refusals below that
    // concern the zone's data.
    if (!rules.known)
        return UsageFailure(UnknownZone(*opt.zone, root));
    const std::optional<zones::ZoneCity> city = zones::FindCity(root, *opt.zone);
    // The city is needed only when a coordinate was left out, so a zone missing from the tables
    // still works with both --lat and --lon.
    if (!city && (!opt.latitude || !opt.longitude))
        return UsageFailure(
            Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "the zone tables in %1 give no city for %2; give --lat and --lon"),
               {root, *opt.zone}));
    // Old years can have an offset with odd seconds: 3464 leaves 44 after whole minutes. Such a
    // zone is refused unless --utc-offset decides, the same whole-minute rule that SetValue
    // applies to typed offsets.
    if (!opt.utcOffset && rules.winterOffsetSeconds % 60 != 0)
        return Refused(Tr(
            QT_TRANSLATE_NOOP("ombrava-almanac",
                              "%1 keeps local mean time in %2 (%3), not a whole number of minutes; give --utc-offset"),
            {*opt.zone, IntText(place.year), OffsetSecondsText(rules.winterOffsetSeconds)}));
    // Each given option wins by itself, so --lat can be combined with the city's longitude. The
    // city may be read here because the check above has left the function if it was needed and
    // absent.
    place.latitude = opt.latitude ? *opt.latitude : Rounded(city->latitude);
    place.longitude = opt.longitude ? *opt.longitude : Rounded(city->longitude);
    // Dividing by 3600.0 keeps the fraction: 19800 seconds are 5.5 hours.
    place.utcOffsetHours = opt.utcOffset ? *opt.utcOffset : rules.winterOffsetSeconds / 3600.0;
    // Shows the values really used, since some of them come from tables the user has not seen.
    // lround matters because hours times 3600 can land just below the whole number, which a plain
    // cast would cut by a second.
    std::fprintf(stderr, "%s: %s, %s, %s\n", opt.zone->c_str(), CoordinateText(place.latitude, 'N', 'S').c_str(),
                 CoordinateText(place.longitude, 'E', 'W').c_str(),
                 OffsetSecondsText(static_cast<int>(std::lround(place.utcOffsetHours * 3600))).c_str());
    return 0;
}

// The zones of the cities called `text`, as the place dialog finds them.
std::set<std::string> ZonesOfCities(const std::string& text)
{
    // A set, because many cities share one zone and ListZones only asks whether a zone is among
    // them.
    std::set<std::string> found;
    const std::vector<zones::City>& cities = zones::CurrentCitySource().Cities();
    // The limit is the number of all cities, so no match is cut off.
    for (const zones::City& city : zones::FindCities(cities, QString::fromStdString(text), cities.size()))
        found.insert(city.zone);
    return found;
}

// Lists a zone when its name contains the text or when a city called so lies in it. Finding
// nothing is a refusal with status 1, so a script can tell it from an empty answer.
int ListZones(const std::string& text)
{
    const std::string root = zones::DatabaseRoot();
    const std::vector<zones::ZoneCity> cities = zones::ReadCities(root);
    if (cities.empty())
        return Refused(
            Tr(QT_TRANSLATE_NOOP("ombrava-almanac",
                                 "cannot read zone1970.tab or zone.tab in %1; is the Debian package tzdata installed?"),
               {root}));
    // The text and the names go through the same folding before they are compared; folding only
    // one side would break the match for capitals and diacritics.
    const QString wanted = zones::Folded(QString::fromStdString(text));
    // Every name contains the empty text, so without a text all zones are listed and the search
    // through the cities can be skipped.
    const std::set<std::string> ofCities = text.empty() ? std::set<std::string>() : ZonesOfCities(text);
    int listed = 0;
    for (const zones::ZoneCity& city : cities) {
        const QString id = zones::Folded(QString::fromStdString(city.id));
        // Zone names have underscores where people type spaces: "new york" matches
        // "America/New_York" only in the second form. The replacement is made on a copy because
        // replace() changes the string it is called on.
        if (!id.contains(wanted) && !QString(id).replace(QLatin1Char('_'), QLatin1Char(' ')).contains(wanted) &&
            !ofCities.count(city.id))
            continue;
        // The name is padded to 32 characters to line up the coordinates, and the two spaces
        // before the comment are left out when there is none.
        std::printf("%-32s %s  %s%s%s\n", city.id.c_str(), CoordinateText(Rounded(city.latitude), 'N', 'S').c_str(),
                    CoordinateText(Rounded(city.longitude), 'E', 'W').c_str(), city.comment.empty() ? "" : "  ",
                    city.comment.c_str());
        ++listed;
    }
    if (listed == 0)
        return Refused(Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "no time zone or city matches \"%1\""), {text}));
    return 0;
}

int FindCities(const std::string& text)
{
    zones::CitySource& source = zones::CurrentCitySource();
    // At most 40 cities are listed, so a very general text does not flood the terminal.
    const std::vector<zones::City> found = zones::FindCities(source.Cities(), QString::fromStdString(text), 40);
    // Asked after the cities were read, and only reported: whatever was found is still listed, and
    // the search fails only if nothing was.
    if (!source.Problem().isEmpty())
        std::fprintf(
            stderr, "ombrava-almanac: %s\n",
            Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1 (is the Debian package libgweather-4-common installed?)"),
               {source.Problem().toStdString()})
                .c_str());
    if (found.empty())
        return Refused(Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "no city matches \"%1\""), {text}));
    for (const zones::City& city : found) {
        QString name = city.name;
        // The English name is added only when it differs, so a city with one name is not shown
        // twice.
        if (city.englishName != city.name)
            name += QStringLiteral(" (%1)").arg(city.englishName);
        std::printf("%s, %s: %s  %s  %s\n", name.toUtf8().constData(), city.country.toUtf8().constData(),
                    CoordinateText(Rounded(city.latitude), 'N', 'S').c_str(),
                    CoordinateText(Rounded(city.longitude), 'E', 'W').c_str(), city.zone.c_str());
    }
    // There is a first city, because an empty result has returned above.
    const zones::City& first = found.front();
    char place[96];
    // Signed degrees instead of N and S, because this is a piece of a command line and --lat and
    // --lon read signs. The rounding is the same as in the list above.
    std::snprintf(place, sizeof place, "--zone %s --lat %.4f --lon %.4f", first.zone.c_str(), Rounded(first.latitude),
                  Rounded(first.longitude));
    // The hint goes to the error stream, so standard output holds nothing but the list of cities.
    std::fprintf(stderr, "%s\n",
                 Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "the almanac of %1: ombrava-almanac %2 --year YEAR --install"),
                    {first.name.toStdString(), place})
                     .c_str());
    return 0;
}

// Weekdays count from 1 for Monday to 7 for Sunday, hence the -1 for the table. The names are only
// marked for translation here and DayText translates them; a number out of range gives "?" instead
// of reading past the table.
const char* WeekdayName(int weekday)
{
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("ombrava-almanac", "Monday"),    QT_TRANSLATE_NOOP("ombrava-almanac", "Tuesday"),
        QT_TRANSLATE_NOOP("ombrava-almanac", "Wednesday"), QT_TRANSLATE_NOOP("ombrava-almanac", "Thursday"),
        QT_TRANSLATE_NOOP("ombrava-almanac", "Friday"),    QT_TRANSLATE_NOOP("ombrava-almanac", "Saturday"),
        QT_TRANSLATE_NOOP("ombrava-almanac", "Sunday")};
    return weekday >= 1 && weekday <= 7 ? names[weekday - 1] : "?";
}

std::string DayText(int weekday, int day, int month)
{
    return Tr(WeekdayName(weekday)) + " " + zones::DayKey(day, month);
}

int ThisYear() { return QDate::currentDate().year(); }

// Prints the two days for the summer-time fields. A zone without summer time, or with changes the
// fields cannot express, is an answer and not a failure, so those cases also end with status 0.
int SummerDays(const Options& opt)
{
    // Only this task falls back on the system's zone and the current year; an almanac needs its
    // year spelled out.
    const std::string zone = opt.zone ? *opt.zone : zones::SystemZoneId();
    if (zone.empty())
        return Refused(Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "cannot tell the system's time zone; give --zone")));
    const int year = opt.year ? *opt.year : ThisYear();
    const zones::YearRules rules = zones::RulesFor(zone, year);
    if (!rules.known)
        return UsageFailure(UnknownZone(zone, zones::DatabaseRoot()));
    const zones::SummerDays days = zones::SummerDaysOf(rules, year);
    const std::string title = zone + " " + IntText(year);
    // Built for every kind but used only by InYear, so DayKey also has to cope with whatever days
    // the other kinds carry.
    const std::string start = zones::DayKey(days.startDay, days.startMonth);
    const std::string end = zones::DayKey(days.endDay, days.endMonth);
    switch (days.kind) {
    case zones::SummerDays::Kind::None:
        std::printf("%s\n", Tr(QT_TRANSLATE_NOOP("ombrava-almanac",
                                                 "%1: no summer time; leave \"Letní čas od:\" and \"Do:\" empty"),
                               {title})
                                .c_str());
        break;
    case zones::SummerDays::Kind::InYear:
        // Only the two days go to standard output and the explanation goes to the error stream, so
        // a script can read the line as it is.
        std::printf("%s %s\n", start.c_str(), end.c_str());
        std::fprintf(stderr, "%s\n",
                     Tr(QT_TRANSLATE_NOOP("ombrava-almanac",
                                          "%1: the clocks go forward in the night after %2 and back in the night "
                                          "after %3;\ntype %4 into \"Letní čas od:\" and %5 into \"Do:\""),
                        {title, DayText(days.startWeekday, days.startDay, days.startMonth),
                         DayText(days.endWeekday, days.endDay, days.endMonth), start, end})
                         .c_str());
        break;
    case zones::SummerDays::Kind::SpansNewYear:
        // Here the end is named before the start, because within such a year summer time first
        // ends and later begins again.
        std::printf("%s\n", Tr(QT_TRANSLATE_NOOP("ombrava-almanac",
                                                 "%1: summer time spans the new year, which one year's \"Letní čas "
                                                 "od:\" and \"Do:\" cannot express: it ends in the night after %2 "
                                                 "and begins again in the night after %3"),
                               {title, DayText(days.endWeekday, days.endDay, days.endMonth),
                                DayText(days.startWeekday, days.startDay, days.startMonth)})
                                .c_str());
        break;
    case zones::SummerDays::Kind::Irregular: {
        std::string changes;
        // Each change is written as its day and signed shift. OffsetSecondsText(3600) is "UTC+1",
        // and substr(4) cuts "UTC+" to leave "1", giving "(+1)"; a shift of -1800 gives "(-0:30)".
        // The absolute value goes in because the sign is added here.
        for (const zones::ClockChange& c : rules.changes)
            changes += (changes.empty() ? "" : ", ") + DayText(c.weekday, c.day, c.month) + " (" +
                       (c.shiftSeconds > 0 ? "+" : "-") + OffsetSecondsText(std::abs(c.shiftSeconds)).substr(4) + ")";
        std::printf("%s\n", Tr(QT_TRANSLATE_NOOP("ombrava-almanac",
                                                 "%1: the clocks change otherwise than once forward and once back by "
                                                 "one hour (%2); \"Letní čas od:\" and \"Do:\" cannot express it"),
                               {title, changes})
                                .c_str());
        break;
    }
    }
    return 0;
}

// Reading and checking fail separately: a file that cannot be read has no line to name, while a
// problem inside it is reported with its line. Both end with status 1.
int Check(const std::string& name)
{
    const AlmanacFileBytes file = ReadAlmanacFile(name);
    // The address of Translated is handed on so that the shared texts, which know nothing of this
    // program's translations, come out in the user's language.
    if (file.failure)
        return Refused(Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "cannot read %1: it %2"),
                          {name, ReadFailureText(file.failure, &Translated)}));
    const CheckReport report = CheckAlmanac(file.bytes);
    if (report.problem)
        return Refused(Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1: line %2: %3"),
                          {name, IntText(report.problem.line), ProblemText(report.problem, &Translated)}));
    std::printf("%s: %s\n", name.c_str(), SpanText(report.span, &Translated).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Stands before everything else so that no output is written ahead of it.
    WriteStandardStreamsAsIs();
    QCoreApplication application(argc, argv);
    // Lives in main until the end, because Qt keeps only a pointer to an installed translator.
    QTranslator translator;
    // Looks in the program's own resources for the locale, from the full name to the bare
    // language, so a Czech locale can end at "ombrava-almanac_cs". If nothing fits, the messages
    // stay as written. This must come before ParseArguments, whose errors are translated when
    // thrown.
    if (translator.load(MessagesLocale(), QStringLiteral("ombrava-almanac"), QStringLiteral("_"),
                        QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(&translator);
    Options opt;
    try {
        opt = ParseArguments(argc, argv);
    } catch (const UsageError& e) {
        return UsageFailure(e.message);
    }
    // Goes to standard output with status 0, because the user asked for it; after a mistake
    // UsageFailure prints the usage to the error stream.
    if (opt.help) {
        std::fputs(Tr(kUsage).c_str(), stdout);
        std::fputs(Tr(kHelp).c_str(), stdout);
        return 0;
    }
    // The order of these four tests does not matter: CheckCombination lets at most one of the
    // tasks through.
    if (opt.check)
        return Check(*opt.check);
    if (opt.listZones)
        return ListZones(*opt.listZones);
    if (opt.find)
        return FindCities(*opt.find);
    if (opt.summerDays)
        return SummerDays(opt);

    // One path for --output, or the paths of --install; the code below treats both the same way
    // and goes through the list.
    std::vector<std::string> targets;
    if (opt.install) {
        targets = InstallPaths();
    } else {
        // File names inside the program are Windows-1250; the command line is UTF-8.
        const std::string shown = opt.output.value_or("s.dat");
        const std::string output = ToCp1250(shown);
        // Converting there and back shows whether anything was lost: "č" exists in Windows-1250
        // and returns unchanged, while a Greek letter does not. Without the test the almanac could
        // land under a name other than the one typed.
        if (ToUtf8(output) != shown)
            return UsageFailure(
                Tr(QT_TRANSLATE_NOOP("ombrava-almanac",
                                     "--output \"%1\" has characters that a Windows-1250 name cannot hold"),
                   {shown}));
        // Four characters of the limit stay free, and the message names the reduced limit. The
        // length is counted after the conversion, where each character takes one byte.
        if (output.size() + 4 > MaxFileNameLength)
            return UsageFailure(Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "--output is longer than %1 characters"),
                                   {std::to_string(MaxFileNameLength - 4)}));
        targets.push_back(NativePath(output));
    }
    // Every target is asked before anything is computed, so an existing file without --force is
    // refused early and no target has been touched.
    for (const std::string& target : targets)
        if (const FileFailure refusal = ReplaceFailure(target, opt.force))
            return Refused(FailureText(refusal, &Translated));

    Place place;
    // Anything but 0 is the exit status of a failure that ResolvePlace has already reported, so it
    // is passed on without another message.
    if (const int failed = ResolvePlace(opt, place))
        return failed;
    const almanac::Almanac made = almanac::Compute(place);
    // The reason comes from the almanac code, which has one function for Czech and another for the
    // remaining languages. IsCzech picks the one that matches the translated sentence around it.
    if (made.refusal) {
        std::fprintf(
            stderr, "ombrava-almanac: %s\n",
            Tr(QT_TRANSLATE_NOOP(
                   "ombrava-almanac",
                   "cannot make an almanac for this place: %1.\nThe almanac needs one sunrise and one sunset "
                   "on every day; nothing was written."),
               {IsCzech() ? almanac::CzechRefusalText(*made.refusal) : almanac::RefusalText(*made.refusal, place)})
                .c_str());
        return kExitRefused;
    }
    const std::vector<almanac::Record>& records = made.records;
    // The whole file is built in memory first, so each target receives the same bytes.
    const std::string bytes = almanac::FileBytes(records);
    InstallOptions install;
    // Only --install sets a journal, since it changes more than one file and they have to change
    // together; a single --output file goes without.
    if (opt.install)
        install.journal = JournalPath(targets);
    // --force is handed over again because a target may have appeared since the check above.
    if (const FileFailure error = InstallFiles(bytes, targets, opt.force, install))
        return Refused(
            Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "%1; nothing was written"), {FailureText(error, &Translated)}));
    // Joins the paths for the final message, with the translated " and " between them but not
    // before the first.
    std::string written;
    for (const std::string& target : targets)
        written += (written.empty() ? std::string() : Tr(QT_TRANSLATE_NOOP("ombrava-almanac", " and "))) + target;
    std::printf("ombrava-almanac: %s\n", Tr(QT_TRANSLATE_NOOP("ombrava-almanac", "wrote %1 days to %2"),
                                            {std::to_string(records.size()), written})
                                             .c_str());
    return 0;
}
