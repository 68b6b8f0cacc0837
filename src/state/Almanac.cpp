// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The almanac lookup of the day analysis and the cutting of its time texts.

#include <cctype>
#include <string>
#include <string_view>

#include "state/AlmanacDays.h"
#include "state/Deklar.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"
#include "text/FileSystem.h"
#include "text/TextFile.h"
#include "text/TextOps.h"

namespace {

const char* const AlmanacName = "c:\\dech\\s.dat";

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

int DigitValue(char c) { return c - '0'; }

// An almanac time: one or two digits, ".", two digits (7.05, 07.05, 16.42),
// an hour of the day (0 to 23) and a minute of the hour (0 to 59).
// What follows the minutes is not looked at, as the day analysis never reads it.
bool IsTimeText(std::string_view text)
{
    std::size_t hourDigits = 0;
    int hour = 0;
    while (hourDigits < 2 && hourDigits < text.size() && IsDigit(text[hourDigits]))
        hour = hour * 10 + DigitValue(text[hourDigits++]);
    if (hourDigits == 0)
        return false;
    const std::size_t dot = hourDigits;
    if (text.size() < dot + 3 || text[dot] != '.' || !IsDigit(text[dot + 1]) || !IsDigit(text[dot + 2]))
        return false;
    const int minute = DigitValue(text[dot + 1]) * 10 + DigitValue(text[dot + 2]);
    return hour <= 23 && minute <= 59;
}

// Refuses a found day whose time texts do not have the almanac's form, so that
// nothing later reads beyond them. Returns true when all three are sound.
bool CheckTimeTexts()
{
    for (const std::string* text : {&SunriseText, &SunsetText, &NextSunriseText}) {
        if (!IsTimeText(*text)) {
            ShowMessage("Chybný údaj v almanachu: "_cp + QuoteText(DateKey) + " " + QuoteText(*text));
            return false;
        }
    }
    return true;
}

}  // namespace

std::string AlmanacPathText() { return ToCp1250(NativePath(AlmanacName)); }

std::string AlmanacKindText() { return KindSuffix(NativePath(AlmanacName)); }

std::optional<std::vector<std::string>> ReadAlmanacLines()
{
    TextFile almanac;
    if (!OpenForReading(almanac, AlmanacName))
        return std::nullopt;
    std::vector<std::string> lines;
    while (!almanac.AtEnd())
        lines.push_back(almanac.ReadLine(AlmanacLineKeep));
    almanac.CloseFile();
    return lines;
}

std::optional<AlmanacDay> AlmanacDayOf(const std::vector<std::string>& lines, std::string_view key, AlmanacMiss* miss,
                                       std::string* badText)
{
    // A read past the end gives an empty text, as in the file.
    const auto line = [&lines](std::size_t k) { return k < lines.size() ? lines[k] : std::string(); };
    AlmanacMiss reason = AlmanacMiss::NoDay;
    std::optional<AlmanacDay> found;
    for (std::size_t record = 0; record < lines.size(); record += 3) {
        if (lines[record] != key)
            continue;
        AlmanacDay day{line(record + 1), line(record + 2), line(record + 4)};
        if (record + 3 >= lines.size() && key == "31.12." && line(0) == "1.1.")
            day.nextSunrise = line(1);
        reason = AlmanacMiss::None;
        for (const std::string* text : {&day.sunrise, &day.sunset, &day.nextSunrise}) {
            if (!IsTimeText(*text)) {
                reason = AlmanacMiss::BadTimes;
                if (badText)
                    *badText = *text;
                break;
            }
        }
        if (reason == AlmanacMiss::None)
            found = std::move(day);
        break;
    }
    if (miss)
        *miss = reason;
    return found;
}

void FindAlmanacDay()
{
    TrimTrailingSpace(DateKey);
    AlmanacFound = false;

    TextFile almanac;
    if (!OpenForReading(almanac, AlmanacName)) {
        ShowMessage("Almanach nelze přečíst: "_cp + AlmanacPathText() + AlmanacKindText());
        return;
    }

    // The first record is kept for the year's last day, whose next sunrise is
    // that of 1.1.
    std::string firstKey;
    std::string firstSunrise;
    bool firstRecord = true;
    while (!almanac.AtEnd()) {
        NextSunriseText = almanac.ReadLine(AlmanacLineKeep);
        SunriseText = almanac.ReadLine(AlmanacLineKeep);
        SunsetText = almanac.ReadLine(AlmanacLineKeep);
        if (firstRecord) {
            firstKey = NextSunriseText;
            firstSunrise = SunriseText;
            firstRecord = false;
        }
        if (NextSunriseText == DateKey) {
            const bool lastRecord = almanac.AtEnd();
            NextSunriseText = almanac.ReadLine(AlmanacLineKeep);
            NextSunriseText = almanac.ReadLine(AlmanacLineKeep);
            almanac.CloseFile();
            if (lastRecord && DateKey == "31.12." && firstKey == "1.1.")
                NextSunriseText = firstSunrise;
            AlmanacFound = CheckTimeTexts();
            return;
        }
    }
    almanac.CloseFile();
    ShowMessage("Datum nenalezen !"_cp);
}

void SplitTimeText(std::string_view text, ShortText<3>& hour, ShortText<3>& minute)
{
    // Characters by 1-based position; a position past the end adds nothing.
    const auto part = [text](std::size_t from, std::size_t count) {
        return from <= text.size() ? text.substr(from - 1, count) : std::string_view();
    };
    hour = "";
    minute = "";
    if (text.size() >= 2 && text[1] == '.') {
        hour = part(1, 1);
        minute = part(3, 2);
    } else {
        hour = part(1, 2);
        minute = part(4, 2);
    }
}
