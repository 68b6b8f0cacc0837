// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The schedule lookups (FindTattvaStart, FindPlanetStart) over damaged
// "t.txt" and "t1.txt": the lookups that read the files row by row and the
// ones that search the lines held by HeldSchedules must agree on everything
// they leave behind: the cell, the line buffer, the found flag and the
// pending I/O error code.
//
// Input: two minute keys of up to 8 bytes, the bytes of "t.txt" (up to a
// lone backslash), the bytes of "t1.txt"; from the end, whether each file
// exists.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "state/Deklar.h"
#include "state/ScheduleLookup.h"
#include "text/TextFile.h"

namespace {

struct Outcome {
    bool found = false;
    std::string tattvaCell;
    std::string planetCell;
    std::string lineBuffer;
    int ioError = 0;

    bool operator==(const Outcome&) const = default;
};

Outcome Observe() { return {AlmanacFound, SunriseText, SunsetText, NextSunriseText, TakeIoError()}; }

// Each key is looked up in both schedules, as a row of the minute table does;
// the cells start from what the previous row left.
std::vector<Outcome> LookUp(const std::vector<std::string>& keys)
{
    std::vector<Outcome> outcomes;
    for (const std::string& key : keys) {
        MinuteKey = key;
        AlmanacFound = false;
        FindTattvaStart();
        outcomes.push_back(Observe());
        AlmanacFound = false;
        FindPlanetStart();
        outcomes.push_back(Observe());
    }
    return outcomes;
}

void Start()
{
    ResetDeklar();
    SunriseText = "(tattva)";
    SunsetText = "(planet)";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ScratchFolder();
    FuzzedDataProvider input(data, size);
    const bool tattvaExists = input.ConsumeBool();
    const bool planetExists = input.ConsumeBool();
    const std::vector<std::string> keys = {input.ConsumeRandomLengthString(8), input.ConsumeRandomLengthString(8)};
    const std::string tattva = input.ConsumeRandomLengthString(1 << 16);
    const std::string planet = input.ConsumeRemainingBytesAsString();
    fuzz::RemoveFile("t.txt");
    fuzz::RemoveFile("t1.txt");
    if (tattvaExists)
        fuzz::WriteFile("t.txt", tattva);
    if (planetExists)
        fuzz::WriteFile("t1.txt", planet);

    Start();
    const std::vector<Outcome> rowByRow = LookUp(keys);

    Start();
    std::vector<Outcome> held;
    {
        HeldSchedules schedules;
        held = LookUp(keys);
    }
    FUZZ_CHECK(held.size() == rowByRow.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        // Row by row every lookup opens its file, and a missing file leaves an
        // error code; held, only the constructor reads the files, so its code
        // shows after the first lookup and no later one has any.
        const bool fileExists = i % 2 == 0 ? tattvaExists : planetExists;
        FUZZ_CHECK((rowByRow[i].ioError != 0) == !fileExists);
        FUZZ_CHECK((held[i].ioError != 0) == (i == 0 && !(tattvaExists && planetExists)));
        Outcome expected = rowByRow[i];
        Outcome got = held[i];
        expected.ioError = got.ioError = 0;
        FUZZ_CHECK(got == expected);
    }
    FUZZ_CHECK(LookupFile.GetMode() == TextFile::Mode::Closed);
    ResetDeklar();
    return 0;
}
