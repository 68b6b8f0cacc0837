// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Day-file names, compression and the summer-time corrections.

#include <string>
#include <string_view>
#include <vector>

// "Datum dne: " with the day key and the year text: the day view's caption
// and the first line of a day file.
std::string DateCaption(std::string_view dayKey, std::string_view yearText);

// DayFileName from the day key in RecordDate ("1.3." -> "0103.txt").
void MakeDayFileName();
// The day-file name of a day key, by the rule of MakeDayFileName.
std::string DayFileNameFor(std::string_view dayKey);
// True for a name of one or more digits followed by ".txt": the only names a
// day file may have, so no almanac key can place a file elsewhere.
bool IsDayFileName(std::string_view name);

// Reduces the day file named by DayFileName to its change rows, through
// "p.txt" renamed over it in one step. Returns false when it could not be
// done; the day file is then left as it was and "p.txt" is removed.
bool CompressDayFile();
// The same, reading the full table from the file `source` (the temporary
// file beside the day file) instead of the day file itself; `source` stays.
bool CompressDayFileFrom(const std::string& source);

// The stored form of a day file, built from the lines of the full table as
// they are written, by the rule of CompressDayFile: its bytes are those that
// CompressDayFile makes from a file of these lines.
class DayFilePacker {
public:
    void Add(std::string_view line);
    // False when a line holds a CR or a Ctrl-Z: read back from a file it
    // would not be the same line, so the file must be compressed instead.
    bool Exact() const { return exact_; }
    // The stored form so far, CR LF lines.
    const std::string& Bytes() const { return out_; }
    // The same as lines without their CR LF.
    std::vector<std::string> Lines() const;
    // The last line added and the first 38 characters of it, as PackLine and
    // PackPrefix are left by a compression.
    const std::string& LastLine() const { return last_; }
    const std::string& Prefix() const { return prefix_; }

private:
    int lines_ = 0;
    bool exact_ = true;
    std::string last_;
    std::string prefix_;
    std::string out_;
};

// Writes the packed day file into "p.txt" in one write and renames it over
// `target` in one step, leaving PackLine and PackPrefix as a compression
// does. False on any failure: `target` is then as it was and "p.txt" removed.
bool StorePackedDayFile(const DayFilePacker& packer, const std::string& target);

// The temporary file beside `name` that a table is written into before it
// replaces `name` (".ombrava-0103.txt.tmp").
std::string TemporaryTableName(std::string_view name);
// Removes what a run that was cut short (a crash, a power cut) may have left
// in the working folder: the temporary tables, "p.txt" and "pom.txt". Regular
// files only.
void RemoveLeftoverTemporaries();
// Moves the rows before the first row in hour 3 one hour earlier.
// Returns false when the corrected file could not be written; the day file is
// then left as it was and "pom.txt" is removed. A day file that cannot be
// opened is left alone (true).
bool CorrectSummerStart(const std::string& fileName);
// Moves the rows before the first row in hour 2 one hour later (23 becomes
// 0); otherwise as CorrectSummerStart, with the same care for the hour's width.
bool CorrectSummerEnd(const std::string& fileName);

// The same corrections of a day file's lines in memory (its three header
// lines, then its rows): the lines that the corrected file holds.
void CorrectSummerStartLines(std::vector<std::string>& lines);
void CorrectSummerEndLines(std::vector<std::string>& lines);
