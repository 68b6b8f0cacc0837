// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/DayFiles.h"

#include <algorithm>
#include <vector>

#include "state/Deklar.h"
#include "state/RowCells.h"
#include "text/FileSystem.h"
#include "text/ShortText.h"
#include "text/TextOps.h"

namespace {

// The columns of a minute row: the two cells with their spaces, then the
// hour (1-based).
constexpr int PrefixLength = static_cast<int>(MinuteKeyAt);
constexpr int HourPosition = PrefixLength + 1;
// The shortest row that holds a minute key ("h:mm" from HourPosition).
constexpr std::size_t ShortestRow = 42;

std::string FirstChars(const std::string& text, int n)
{
    std::string cut = text;
    KeepFirst(cut, n);
    return cut;
}

// Creates the temporary file beside the day file. Returns whether it was
// created, so that a failure never removes a file of that name that this
// run did not make.
bool CreateTemporary(TextFile& out, const char* name)
{
    out.Assign(name);
    out.OpenWriteAnew();
    return out.GetMode() == TextFile::Mode::Writing;
}

// Closes `out` and, when everything was written, gives it the name `target`
// in one step. On any failure the temporary file is removed and `target`
// stays as it was.
bool ReplaceWithWritten(TextFile& out, bool created, const std::string& target)
{
    out.CloseIfOpen();
    if (created && !out.Failed() && ReplaceFile(out.Name(), target))
        return true;
    if (created)
        out.EraseFile();
    TakeIoError();
    return false;
}

// The hour text of a row: positions 39 and 40 without a ":".
std::string RowHourText(const std::string& row)
{
    std::string hour;
    for (int p = HourPosition; p <= HourPosition + 1; ++p) {
        const std::size_t i = static_cast<std::size_t>(p - 1);
        if (i < row.size() && row[i] != ':')
            hour += row[i];
    }
    return hour;
}

// Writes `hour` over the row's hour, keeping the ":" right after it: a "0" is
// inserted when the hour grows to two digits, a digit removed when it shrinks.
void SetRowHour(std::string& row, std::size_t oldWidth, int hour)
{
    const std::string text = IntText(hour);
    if (oldWidth == 1 && text.size() == 2)
        InsertText("0", row, HourPosition + 1);
    else if (oldWidth == 2 && text.size() == 1)
        DeleteText(row, HourPosition + 1, 1);
    for (std::size_t k = 0; k < text.size(); ++k)
        SetCharAt(row, HourPosition + static_cast<int>(k), text[k]);
}

enum class ShiftFrom { Start, End };

// The hours of a day's rows as a correction moves them: every row before the
// first one in the hour of the clock change moves by one hour; that row and
// all later ones keep their times.
class HourShift {
public:
    explicit HourShift(ShiftFrom rule)
        : changeHour_(rule == ShiftFrom::Start ? 3 : 2), step_(rule == ShiftFrom::Start ? -1 : 1)
    {}

    // Corrects the next row of the day (a shorter line is left alone).
    void Next(std::string& row)
    {
        if (row.size() < ShortestRow)
            return;
        const std::string hourText = RowHourText(row);
        int hour = TextToInt(hourText, ParseErrorPos);
        if (hour == changeHour_)
            shift_ = false;
        if (shift_) {
            hour += step_;
            if (hour == -1)
                hour = 23;
            if (hour == 24)
                hour = 0;
            // A damaged hour of 99 has no later one of two digits: it stays.
            if (hour > 99)
                hour = 99;
        }
        SetRowHour(row, hourText.size(), hour);
    }

private:
    int changeHour_;
    int step_;
    bool shift_ = true;
};

// The lines of a day file in memory, corrected by `rule` after its header.
void CorrectLines(std::vector<std::string>& lines, ShiftFrom rule)
{
    HourShift shift(rule);
    for (std::size_t i = 3; i < lines.size(); ++i)
        shift.Next(lines[i]);
}

// The common part of both corrections, on the day file (HourShift). The start
// day (hour 3) moves one hour earlier, its sunrise and evening back to winter
// time; the end day (hour 2) one hour later, from its sunrise to the change
// into summer time.
bool CorrectDayFile(const std::string& fileName, ShiftFrom rule)
{
    // Only the opening of the day file counts, not an error left over from
    // earlier file work.
    if (!OpenForReading(FixInFile, fileName))
        return true;
    const bool created = CreateTemporary(FixOutFile, "pom.txt");

    for (int i = 0; i < 3; ++i) {
        FixLine = FixInFile.ReadLine();
        FixOutFile.WriteText(FixLine);
        FixOutFile.WriteLine();
    }

    HourShift shift(rule);
    while (!FixInFile.AtEnd()) {
        FixLine = FixInFile.ReadLine();
        shift.Next(FixLine);
        FixOutFile.WriteText(FixLine);
        FixOutFile.WriteLine();
    }
    FixInFile.CloseFile();
    return ReplaceWithWritten(FixOutFile, created, fileName);
}

}  // namespace

std::string DayFileNameFor(std::string_view dayKey)
{
    ShortText<4> day;
    ShortText<4> month;
    bool dotSeen = false;
    for (const char c : dayKey) {
        const char piece[1] = {c};
        if (!dotSeen)
            day += std::string_view(piece, 1);
        if (c == '.')
            dotSeen = true;
        if (dotSeen)
            month += std::string_view(piece, 1);
    }
    std::string d = day.Str();
    std::string m = month.Str();
    if (!d.empty())
        d.pop_back();
    if (!m.empty())
        m.erase(0, 1);
    if (!m.empty())
        m.pop_back();
    return ZeroPadded(d) + ZeroPadded(m) + ".txt";
}

std::string DateCaption(std::string_view dayKey, std::string_view yearText)
{
    return "Datum dne: " + std::string(dayKey) + std::string(yearText);
}

void MakeDayFileName() { DayFileName = DayFileNameFor(RecordDate); }

bool IsDayFileName(std::string_view name)
{
    constexpr std::string_view extension = ".txt";
    if (name.size() <= extension.size() || !name.ends_with(extension))
        return false;
    const std::string_view stem = name.substr(0, name.size() - extension.size());
    return std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool CompressDayFile() { return CompressDayFileFrom(DayFileName); }

bool CompressDayFileFrom(const std::string& source)
{
    if (!OpenForReading(PackInFile, source))
        return false;
    const bool created = CreateTemporary(PackOutFile, "p.txt");

    // The header: date caption, planet sentence, one empty line; the second
    // empty line is dropped.
    for (int i = 0; i < 3; ++i) {
        PackLine = PackInFile.ReadLine();
        PackOutFile.WriteText(PackLine);
        PackOutFile.WriteLine();
    }
    PackInFile.SkipLine();

    // The sunrise row always stays; later rows only where a cell changes.
    PackLine = PackInFile.ReadLine();
    PackOutFile.WriteText(PackLine);
    PackOutFile.WriteLine();
    PackPrefix = FirstChars(PackLine, PrefixLength);
    while (!PackInFile.AtEnd()) {
        PackLine = PackInFile.ReadLine();
        if (PosOf(PackPrefix, PackLine) == 0) {
            PackOutFile.WriteText(PackLine);
            PackOutFile.WriteLine();
        }
        PackPrefix = FirstChars(PackLine, PrefixLength);
    }
    PackInFile.CloseFile();
    return ReplaceWithWritten(PackOutFile, created, DayFileName);
}

void DayFilePacker::Add(std::string_view line)
{
    ++lines_;
    if (line.find_first_of("\r\x1a") != std::string_view::npos)
        exact_ = false;
    last_.assign(line);
    // Lines 1 to 3 and the sunrise row (5) always stay, the second empty line
    // (4) goes; later rows stay where the row before has another prefix.
    bool keep = lines_ != 4;
    if (lines_ > 5)
        keep = PosOf(prefix_, last_) == 0;
    if (keep) {
        out_ += last_;
        out_ += "\r\n";
    }
    if (lines_ >= 5)
        prefix_ = FirstChars(last_, PrefixLength);
}

std::vector<std::string> DayFilePacker::Lines() const
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < out_.size();) {
        const std::size_t end = out_.find("\r\n", start);
        lines.push_back(out_.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool StorePackedDayFile(const DayFilePacker& packer, const std::string& target)
{
    TakeIoError();
    const bool created = CreateTemporary(PackOutFile, "p.txt");
    PackOutFile.WriteText(packer.Bytes());
    PackLine = packer.LastLine();
    PackPrefix = packer.Prefix();
    return ReplaceWithWritten(PackOutFile, created, target);
}

std::string TemporaryTableName(std::string_view name) { return ".ombrava-" + std::string(name) + ".tmp"; }

void RemoveLeftoverTemporaries()
{
    // A folder that cannot be listed has nothing of ours to clear: the
    // writes that follow report what is wrong with it.
    std::vector<std::string> names;
    CurrentFileSystem().Names(".", names);
    for (const std::string& name : names) {
        const bool temporaryTable = name.starts_with(".ombrava-") && name.ends_with(".tmp");
        if (temporaryTable || name == "p.txt" || name == "pom.txt")
            RemoveRegularFile(name);
    }
}

bool CorrectSummerStart(const std::string& fileName) { return CorrectDayFile(fileName, ShiftFrom::Start); }

bool CorrectSummerEnd(const std::string& fileName) { return CorrectDayFile(fileName, ShiftFrom::End); }

void CorrectSummerStartLines(std::vector<std::string>& lines) { CorrectLines(lines, ShiftFrom::Start); }

void CorrectSummerEndLines(std::vector<std::string>& lines) { CorrectLines(lines, ShiftFrom::End); }
