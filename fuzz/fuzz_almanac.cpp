// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The almanac reader (FindAlmanacDay over a damaged "c:\dech\s.dat") and the
// cutting of almanac time texts (SplitTimeText).
//
// Input: a day key of up to 12 bytes first, the almanac's bytes after it.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "state/Deklar.h"
#include "text/Dialogs.h"
#include "text/Services.h"
#include "text/ShortText.h"

namespace {

class MessageCounter : public DialogSeam {
public:
    void ShowMessage(const std::string&) override { ++messages; }
    void ShowError(const std::string&) override { ++errors; }
    int messages = 0;
    int errors = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// SplitTimeText cuts by position and never invents characters: the hour is
// the first one or two characters (one when a '.' follows the first), the
// minute the two after the separator position; both no longer than 2.
void CheckSplit(std::string_view text)
{
    ShortText<3> hour = "junk";
    ShortText<3> minute = "junk";
    SplitTimeText(text, hour, minute);
    const bool oneDigitHour = text.size() >= 2 && text[1] == '.';
    const std::size_t hourLength = oneDigitHour ? 1 : 2;
    const std::size_t minuteFrom = oneDigitHour ? 2 : 3;
    FUZZ_CHECK(hour.Str() == text.substr(0, hourLength));
    FUZZ_CHECK(minute.Str() == (minuteFrom < text.size() ? text.substr(minuteFrom, 2) : std::string_view()));
}

// A time text as the almanac holds it: one or two digits, '.', two digits.
void CheckSoundTime(const std::string& text)
{
    ShortText<3> hour;
    ShortText<3> minute;
    SplitTimeText(text, hour, minute);
    FUZZ_CHECK(hour.Length() >= 1 && hour.Length() <= 2);
    FUZZ_CHECK(minute.Length() == 2);
    for (const char c : hour.Str() + minute.Str())
        FUZZ_CHECK(IsDigit(c));
    // A time of the day: hours 0 to 23, minutes 0 to 59.
    FUZZ_CHECK(std::stoi(hour.Str()) <= 23);
    FUZZ_CHECK(std::stoi(minute.Str()) <= 59);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ScratchFolder();
    FuzzedDataProvider input(data, size);
    const std::string key = input.ConsumeRandomLengthString(12);
    const std::string almanac = input.ConsumeRemainingBytesAsString();
    fuzz::WriteFile("drive_c/dech/s.dat", almanac);

    MessageCounter dialogs;
    {
        ScopedServices services;
        services->dialogs = &dialogs;
        ResetDeklar();
        DateKey = key;
        FindAlmanacDay();
    }

    // A day is either found with sound time texts, or the user is told why not:
    // never both, never neither.
    FUZZ_CHECK(dialogs.errors == 0);
    FUZZ_CHECK(dialogs.messages == (AlmanacFound ? 0 : 1));
    if (AlmanacFound) {
        CheckSoundTime(SunriseText);
        CheckSoundTime(SunsetText);
        CheckSoundTime(NextSunriseText);
    }
    CheckSplit(key);
    CheckSplit(almanac.substr(0, 8));
    CheckSplit(SunriseText);
    CheckSplit(SunsetText);
    CheckSplit(NextSunriseText);
    ResetDeklar();
    return 0;
}
