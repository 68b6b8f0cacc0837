#pragma once

// Day-file names, compression and the summer-time corrections.

#include <string>

// DayFileName from the day key in RecordDate ("1.3." -> "0103.txt").
void MakeDayFileName();
// Reduces the day file named by DayFileName to its change rows. Returns false
// when it could not be done; the day file is then left as it was.
bool CompressDayFile();
// Moves the rows before the first row in hour 3 one hour earlier.
bool CorrectSummerStart(const std::string& fileName);
// Moves the rows from the first row in hour 2 on one hour earlier.
bool CorrectSummerEnd(const std::string& fileName);
