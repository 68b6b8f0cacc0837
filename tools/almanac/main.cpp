// ombrava-almanac: computes the sunrise and sunset almanac "s.dat" of a place
// in the form the application reads.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "SolarCalc.h"
#include "text/Conversions.h"
#include "text/Cp1250.h"
#include "text/TextFile.h"

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;
constexpr int kFirstYear = 1800;
constexpr int kLastYear = 2200;
// TextFile keeps at most this many characters of a name.
constexpr std::size_t kMaxName = 259;

constexpr const char* kUsage =
    "Usage: ombrava-almanac --lat DEGREES --lon DEGREES --utc-offset HOURS --year YEAR\n"
    "                       [--output FILE] [--force]\n"
    "       ombrava-almanac --help\n";

constexpr const char* kHelp =
    "\n"
    "Computes the sunrise and sunset almanac of a place and writes it as the\n"
    "almanac file that Ombrava reads (\"s.dat\"): 366 records of three lines (day\n"
    "key, sunrise, sunset) from 1.1. to 31.12., always with 29.2., in Windows-1250\n"
    "with CR LF line ends. Times are local standard time (never summer time),\n"
    "written as the hour, \".\" and two-digit minutes, e.g. 7.05 and 16.42.\n"
    "\n"
    "Options (a value may also be given as --option=VALUE):\n"
    "  --lat DEGREES       latitude in decimal degrees, north positive (-90 to 90)\n"
    "  --lon DEGREES       longitude in decimal degrees, east positive (-180 to 180)\n"
    "  --utc-offset HOURS  offset of local standard time from UTC in hours, -14 to 14,\n"
    "                      fractions allowed in whole minutes (1, -5, 5.5, 5.75)\n"
    "  --year YEAR         the year to compute, 1800 to 2200\n"
    "  --output FILE       the file to write (default \"s.dat\")\n"
    "  --force             replace FILE if it exists (otherwise it is left alone)\n"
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
    "A place where some day has no sunrise or no sunset (polar day or night), or\n"
    "where a time rounds to 24.00, cannot be written in this form: the program\n"
    "then names the first such day and writes nothing.\n"
    "\n"
    "Exit status: 0 written, 1 refused or not written, 2 bad arguments.\n"
    "\n"
    "Example (Prague, standard time UTC+1):\n"
    "  ombrava-almanac --lat 50.0755 --lon 14.4378 --utc-offset 1 --year 2024\n";

struct Options {
    double latitude = 0;
    double longitude = 0;
    double utcOffset = 0;
    int year = 0;
    std::string output = "s.dat";
    bool force = false;
    bool help = false;
};

struct UsageError {
    std::string message;
};

std::optional<double> ParseReal(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text)
{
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
    const std::optional<double> v = ParseReal(value);
    if (!v)
        throw UsageError{option + " needs a decimal number, not \"" + value + "\""};
    if (*v < low || *v > high)
        throw UsageError{option + " must lie between " + IntText(static_cast<int>(low)) + " and " +
                         IntText(static_cast<int>(high)) + ", not " + value};
    return *v;
}

Options ParseArguments(int argc, char** argv)
{
    Options opt;
    bool haveLat = false, haveLon = false, haveOffset = false, haveYear = false, haveOutput = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        if (arg == "--help" || arg == "-h") {
            opt.help = true;
            continue;
        }
        if (arg == "--force") {
            if (inlineValue)
                throw UsageError{"--force takes no value"};
            opt.force = true;
            continue;
        }
        bool* seen = arg == "--lat"          ? &haveLat
                     : arg == "--lon"        ? &haveLon
                     : arg == "--utc-offset" ? &haveOffset
                     : arg == "--year"       ? &haveYear
                     : arg == "--output"     ? &haveOutput
                                             : nullptr;
        if (!seen)
            throw UsageError{arg.rfind('-', 0) == 0 ? "unknown option " + arg : "unexpected argument \"" + arg + "\""};
        if (*seen)
            throw UsageError{arg + " is given twice"};
        *seen = true;
        std::string value;
        if (inlineValue)
            value = *inlineValue;
        else if (i + 1 < argc)
            value = argv[++i];
        else
            throw UsageError{arg + " needs a value"};

        if (arg == "--lat") {
            opt.latitude = RealInRange(arg, value, -90, 90);
        } else if (arg == "--lon") {
            opt.longitude = RealInRange(arg, value, -180, 180);
        } else if (arg == "--utc-offset") {
            opt.utcOffset = RealInRange(arg, value, -14, 14);
            const double minutes = opt.utcOffset * 60.0;
            if (std::fabs(minutes - std::round(minutes)) > 1e-6)
                throw UsageError{"--utc-offset must be a whole number of minutes (such as 5.5 or 5.75), not " + value};
        } else if (arg == "--year") {
            const std::optional<int> year = ParseInt(value);
            if (!year)
                throw UsageError{"--year needs a whole number, not \"" + value + "\""};
            if (*year < kFirstYear || *year > kLastYear)
                throw UsageError{"--year must lie between " + IntText(kFirstYear) + " and " + IntText(kLastYear) +
                                 ", not " + value};
            opt.year = *year;
        } else {
            if (value.empty())
                throw UsageError{"--output needs a file name"};
            opt.output = value;
        }
    }
    if (opt.help)
        return opt;
    std::string missing;
    for (const auto& [have, name] : {std::pair{haveLat, "--lat"}, std::pair{haveLon, "--lon"},
                                     std::pair{haveOffset, "--utc-offset"}, std::pair{haveYear, "--year"}}) {
        if (!have)
            missing += std::string(missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty())
        throw UsageError{"missing " + missing};
    return opt;
}

// Day key of the almanac: day and month without leading zeros, each followed by a full stop.
std::string DayKey(int day, int month) { return IntText(day) + "." + IntText(month) + "."; }

// Almanac time text: the hour without a leading zero, ".", two-digit minutes.
std::string AlmanacTime(int minutes)
{
    const int m = minutes % 60;
    return IntText(minutes / 60) + "." + (m < 10 ? "0" : "") + IntText(m);
}

struct Record {
    std::string key;
    std::string sunrise;
    std::string sunset;
};

struct Refusal {
    std::string message;
};

std::string MissingText(bool rise, solar::Missing why)
{
    const std::string event = rise ? "sunrise" : "sunset";
    switch (why) {
    case solar::Missing::PolarDay:
        return "there is no " + event + " (polar day: the Sun stays above the horizon)";
    case solar::Missing::PolarNight:
        return "there is no " + event + " (polar night: the Sun stays below the horizon)";
    case solar::Missing::OtherDay:
        return "there is no " + event + " by the clock (it falls into the day before or after)";
    case solar::Missing::None:
        break;
    }
    return "there is no " + event;
}

// Rounds the unrounded event of a day to whole minutes and gives its time text.
std::string EventText(const std::string& key, bool rise, const std::optional<double>& minutes, solar::Missing why)
{
    if (!minutes)
        throw Refusal{"on " + key + " " + MissingText(rise, why)};
    const int rounded = static_cast<int>(std::floor(*minutes + 0.5));
    if (rounded >= 24 * 60)
        throw Refusal{"on " + key + " the " + std::string(rise ? "sunrise" : "sunset") +
                      " falls in the last half minute of the day and rounds to 24.00"};
    return AlmanacTime(rounded);
}

std::vector<Record> ComputeAlmanac(const Options& opt)
{
    const solar::Place place{opt.latitude, opt.longitude, opt.utcOffset};
    std::vector<Record> records;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= DaysInMonth(opt.year, month); ++day) {
            const std::string key = DayKey(day, month);
            const solar::DayEvents events = solar::SunEvents(place, EncodeDate(opt.year, month, day));
            records.push_back({key, EventText(key, true, events.sunrise, events.sunriseMissing),
                               EventText(key, false, events.sunset, events.sunsetMissing)});
        }
        if (month == 2 && !IsLeapYear(opt.year)) {
            // The record 29.2. is always present; between 28.2. and 1.3. it
            // holds the mean of their times.
            const std::string key = DayKey(29, 2);
            const solar::DayEvents before = solar::SunEvents(place, EncodeDate(opt.year, 2, 28));
            const solar::DayEvents after = solar::SunEvents(place, EncodeDate(opt.year, 3, 1));
            const auto mean = [](const std::optional<double>& a, const std::optional<double>& b) {
                return a && b ? std::optional<double>((*a + *b) / 2.0) : std::nullopt;
            };
            const auto why = [](solar::Missing a, solar::Missing b) { return a != solar::Missing::None ? a : b; };
            records.push_back(
                {key, EventText(key, true, mean(before.sunrise, after.sunrise), why(before.sunriseMissing, after.sunriseMissing)),
                 EventText(key, false, mean(before.sunset, after.sunset), why(before.sunsetMissing, after.sunsetMissing))});
        }
    }
    return records;
}

bool Exists(const std::string& cpName)
{
    std::error_code ec;
    return std::filesystem::symlink_status(NativePath(cpName), ec).type() != std::filesystem::file_type::not_found &&
           !ec;
}

// Writes the records to a temporary file beside the output and gives it the
// output's name only when it is complete. Returns an error text, empty on success.
std::string WriteAlmanac(const std::vector<Record>& records, const std::string& output, bool force)
{
    const std::string temporary = output + ".tmp";
    if (Exists(temporary))
        return "the temporary file " + ToUtf8(temporary) + " is in the way; remove it first";
    TextFile file;
    file.Assign(temporary);
    file.OpenWrite();
    for (const Record& r : records) {
        for (const std::string* line : {&r.key, &r.sunrise, &r.sunset}) {
            file.WriteText(*line);
            file.WriteLine();
        }
    }
    file.CloseFile();
    TakeIoError();
    if (file.Failed()) {
        file.EraseFile();
        TakeIoError();
        return "cannot write " + ToUtf8(temporary);
    }
    if (!force && Exists(output)) {
        file.EraseFile();
        TakeIoError();
        return ToUtf8(output) + " exists; give --force to replace it";
    }
    if (!ReplaceFile(temporary, output)) {
        file.EraseFile();
        TakeIoError();
        return "cannot give " + ToUtf8(temporary) + " the name " + ToUtf8(output);
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    Options opt;
    try {
        opt = ParseArguments(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "ombrava-almanac: %s\n%s", e.message.c_str(), kUsage);
        return kExitUsage;
    }
    if (opt.help) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }

    // File names inside the program are Windows-1250; the command line is UTF-8.
    const std::string output = ToCp1250(opt.output);
    if (ToUtf8(output) != opt.output) {
        std::fprintf(stderr, "ombrava-almanac: --output \"%s\" has characters that a Windows-1250 name cannot hold\n%s",
                     opt.output.c_str(), kUsage);
        return kExitUsage;
    }
    if (output.size() + 4 > kMaxName) {
        std::fprintf(stderr, "ombrava-almanac: --output is longer than %zu characters\n%s", kMaxName - 4, kUsage);
        return kExitUsage;
    }
    if (!opt.force && Exists(output)) {
        std::fprintf(stderr, "ombrava-almanac: %s exists; give --force to replace it\n", opt.output.c_str());
        return kExitRefused;
    }

    std::vector<Record> records;
    try {
        records = ComputeAlmanac(opt);
    } catch (const Refusal& e) {
        std::fprintf(stderr,
                     "ombrava-almanac: cannot make an almanac for this place: %s.\n"
                     "The almanac needs one sunrise and one sunset on every day; nothing was written.\n",
                     e.message.c_str());
        return kExitRefused;
    }

    const std::string error = WriteAlmanac(records, output, opt.force);
    if (!error.empty()) {
        std::fprintf(stderr, "ombrava-almanac: %s; nothing was written\n", error.c_str());
        return kExitRefused;
    }
    std::printf("ombrava-almanac: wrote %zu days to %s\n", records.size(), opt.output.c_str());
    return 0;
}
