#include "state/ScheduleLookup.h"

#include <cstring>

#include "state/Deklar.h"
#include "text/TextOps.h"

namespace {

const std::vector<std::string>* heldTattva = nullptr;
const std::vector<std::string>* heldPlanet = nullptr;

// Reads every line of a schedule through LookupFile.
std::vector<std::string> ReadScheduleLines(const char* name)
{
    std::vector<std::string> lines;
    LookupFile.Assign(name);
    LookupFile.OpenRead();
    while (!LookupFile.AtEnd())
        lines.push_back(LookupFile.ReadLine());
    LookupFile.CloseFile();
    return lines;
}

// True when the first occurrence of MinuteKey in the line begins at `position`.
bool StartsAt(const std::string& line, int position)
{
    // Cheap necessary condition first: the key must stand at that position.
    const std::size_t at = static_cast<std::size_t>(position - 1);
    if (MinuteKey.empty() || line.size() < at + MinuteKey.size()
        || std::memcmp(line.data() + at, MinuteKey.data(), MinuteKey.size()) != 0)
        return false;
    return PosOf(MinuteKey, line) == position;
}

// One schedule lookup: the first line whose first occurrence of MinuteKey
// begins at `position` gives its first `width` characters to `cell`.
// NextSunriseText, the line buffer, ends holding the last line looked at.
void FindStart(const char* name, const std::vector<std::string>* held, int position, int width,
               std::string& cell)
{
    if (held) {
        for (const std::string& line : *held) {
            if (StartsAt(line, position)) {
                NextSunriseText = line;
                cell = line.substr(0, static_cast<std::size_t>(width));
                AlmanacFound = true;
                return;
            }
        }
        if (!held->empty())
            NextSunriseText = held->back();
        return;
    }

    LookupFile.Assign(name);
    LookupFile.OpenRead();
    while (!LookupFile.AtEnd()) {
        NextSunriseText = LookupFile.ReadLine();
        if (StartsAt(NextSunriseText, position)) {
            cell = NextSunriseText.substr(0, static_cast<std::size_t>(width));
            AlmanacFound = true;
            LookupFile.CloseFile();
            return;
        }
    }
    LookupFile.CloseFile();
}

}  // namespace

HeldSchedules::HeldSchedules()
    : tattvaLines_(ReadScheduleLines("t.txt")), planetLines_(ReadScheduleLines("t1.txt"))
{
    heldTattva = &tattvaLines_;
    heldPlanet = &planetLines_;
}

HeldSchedules::~HeldSchedules()
{
    heldTattva = nullptr;
    heldPlanet = nullptr;
}

void FindTattvaStart() { FindStart("t.txt", heldTattva, 31, 27, SunriseText); }

void FindPlanetStart() { FindStart("t1.txt", heldPlanet, 10, 9, SunsetText); }
