#pragma once

// Day-file names, compression and the summer-time corrections.

#include <string>
#include <string_view>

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
// Moves the rows before the first row in hour 3 one hour earlier.
// Returns false when the corrected file could not be written; the day file is
// then left as it was and "pom.txt" is removed. A day file that cannot be
// opened is left alone (true).
bool CorrectSummerStart(const std::string& fileName);
// Moves the rows from the first row in hour 2 on one hour earlier; otherwise
// as CorrectSummerStart, with the same care for the hour's width.
bool CorrectSummerEnd(const std::string& fileName);
