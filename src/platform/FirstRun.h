// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's own first run: before the window is created it makes sure the
// working folder holds the sample data and the mapped almanac exists, then
// changes into the working folder.

#include <string>

namespace platform {

// The folders one start uses; native paths in UTF-8.
struct StartFolders {
    std::string sampleData;  // the installed (or source-tree) sample data
    std::string work;        // the working folder
    std::string almanac;     // the file that "c:\dech\s.dat" maps to
};

// The sample data beside the program (<program folder>/../share/ombrava) when
// it is there, else `sourceData` (a program run from its build folder);
// the working folder $OMBRAVA_HOME, else ~/Ombrava; the mapped almanac.
StartFolders DefaultStartFolders(const std::string& sourceData);

// Creates the working folder when it is missing, copies into it the sample
// bitmaps and almanac it lacks, copies the almanac to `folders.almanac` when
// that is missing, and changes into the working folder. Existing files are
// never replaced. Returns an empty text when all went well, else the Czech
// message (Windows-1250) naming every step that failed.
std::string PrepareWorkingFolder(const StartFolders& folders);

}  // namespace platform
