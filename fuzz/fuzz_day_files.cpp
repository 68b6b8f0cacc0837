// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The day-file compression (CompressDayFile) and both summer-time corrections
// (CorrectSummerStart, CorrectSummerEnd) over damaged day files, and the
// day-file name of any day key.
//
// Input: a day key of up to 8 bytes, then the day file's bytes; from the end,
// which of the three runs on the file and whether its temporary file cannot be
// created (a folder of that name stands in the way).

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "state/DayFiles.h"
#include "state/Deklar.h"
#include "text/TextFile.h"

namespace {

constexpr const char* DayFile = "0103.txt";
constexpr std::size_t PrefixLength = 38;

// Reads lines the way TextFile does: up to a CR (skipping one LF after it),
// the contents ending at a Ctrl-Z.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1a'))) {}
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::string ReadLine()
    {
        const std::size_t end = std::min(bytes_.find('\r', pos_), bytes_.size());
        std::string line(bytes_.substr(pos_, end - pos_));
        pos_ = end;
        if (pos_ < bytes_.size()) {
            ++pos_;
            if (pos_ < bytes_.size() && bytes_[pos_] == '\n')
                ++pos_;
        }
        return line;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

std::string Join(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// What the compression makes of a day file: the three header lines, not the
// fourth, the sunrise row, then each row whose first 38 characters are not
// those of the row before it.
std::string Compressed(std::string_view day)
{
    LineReader in(day);
    std::vector<std::string> out;
    for (int i = 0; i < 3; ++i)
        out.push_back(in.ReadLine());
    in.ReadLine();
    std::string row = in.ReadLine();
    out.push_back(row);
    std::string prefix = row.substr(0, PrefixLength);
    while (!in.AtEnd()) {
        row = in.ReadLine();
        if (prefix.empty() || row.find(prefix) == std::string::npos)
            out.push_back(row);
        prefix = row.substr(0, PrefixLength);
    }
    return Join(out);
}

// A corrected file keeps the header and every row's count and cells; a row
// that holds a minute key changes only in its hour (by at most one character).
void CheckCorrected(std::string_view before, std::string_view after)
{
    LineReader in(before);
    std::vector<std::string> inLines;
    for (int i = 0; i < 3; ++i)
        inLines.push_back(in.ReadLine());
    while (!in.AtEnd())
        inLines.push_back(in.ReadLine());
    LineReader out(after);
    std::vector<std::string> outLines;
    while (!out.AtEnd())
        outLines.push_back(out.ReadLine());
    FUZZ_CHECK(after.size() >= 2 * inLines.size());
    FUZZ_CHECK(outLines.size() == inLines.size());
    for (std::size_t i = 0; i < outLines.size(); ++i) {
        const std::string& a = inLines[i];
        const std::string& b = outLines[i];
        if (i < 3 || a.size() < 42) {
            FUZZ_CHECK(a == b);
            continue;
        }
        FUZZ_CHECK(b.compare(0, PrefixLength, a, 0, PrefixLength) == 0);
        FUZZ_CHECK(b.size() + 1 >= a.size() && b.size() <= a.size() + 1);
    }
}

bool Digits(std::string_view text, std::size_t most)
{
    return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "d.m." with one or two digits each.
bool AlmanacKey(std::string_view key)
{
    const std::size_t dot = key.find('.');
    return dot != std::string_view::npos && key.size() >= dot + 3 && key.back() == '.' &&
           Digits(key.substr(0, dot), 2) && Digits(key.substr(dot + 1, key.size() - dot - 2), 2);
}

std::string TwoDigits(std::string_view digits)
{
    return digits.size() == 1 ? "0" + std::string(digits) : std::string(digits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ScratchFolder();
    FuzzedDataProvider input(data, size);
    const int operation = input.ConsumeIntegralInRange(0, 2);
    const bool blocked = input.ConsumeIntegralInRange(0, 7) == 0;
    const std::string key = input.ConsumeRandomLengthString(8);
    const std::string day = input.ConsumeRemainingBytesAsString();

    // A key of the almanac's form "d.m." names the file "ddmm.txt".
    const std::string name = DayFileNameFor(key);
    if (const std::size_t dot = key.find('.'); AlmanacKey(key)) {
        const std::string expected =
            TwoDigits(key.substr(0, dot)) + TwoDigits(key.substr(dot + 1, key.size() - dot - 2)) + ".txt";
        FUZZ_CHECK(name == expected && IsDayFileName(name));
    }

    const std::string temporary = operation == 0 ? "p.txt" : "pom.txt";
    std::error_code ignored;
    std::filesystem::remove_all(fuzz::ScratchFolder() / temporary, ignored);
    if (blocked)
        std::filesystem::create_directory(fuzz::ScratchFolder() / temporary);
    fuzz::WriteFile(DayFile, day);

    ResetDeklar();
    bool done = false;
    switch (operation) {
    case 0:
        DayFileName = DayFile;
        done = CompressDayFile();
        break;
    case 1: done = CorrectSummerStart(DayFile); break;
    default: done = CorrectSummerEnd(DayFile); break;
    }

    bool exists = false;
    const std::string after = fuzz::ReadFile(DayFile, &exists);
    FUZZ_CHECK(exists);
    FUZZ_CHECK(done == !blocked);
    if (blocked) {
        // The day is left as it was, and a folder this run did not make stays.
        FUZZ_CHECK(after == day);
        FUZZ_CHECK(std::filesystem::is_directory(fuzz::ScratchFolder() / temporary));
        std::filesystem::remove(fuzz::ScratchFolder() / temporary, ignored);
    } else {
        FUZZ_CHECK(!fuzz::FileExists(temporary));
        if (operation == 0)
            FUZZ_CHECK(after == Compressed(day));
        else
            CheckCorrected(day, after);
    }
    for (const TextFile* file : {&PackInFile, &PackOutFile, &FixInFile, &FixOutFile})
        FUZZ_CHECK(file->GetMode() == TextFile::Mode::Closed);
    ResetDeklar();
    return 0;
}
