// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the fuzz targets share: a scratch working folder that stands for the
// program's working directory and drive C, and a check that stops the run
// with a message when a property of the code under test does not hold.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

// Aborts with the failed condition when it does not hold, so that libFuzzer
// saves the input as a crash.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

namespace fuzz {

// A fresh folder below $TMPDIR (or /tmp) that becomes the working directory,
// with OMBRAVA_DRIVE_C pointing at its subfolder "drive_c" (holding "dech").
// Removed when the process ends normally.
inline const std::filesystem::path& ScratchFolder()
{
    // Never destroyed, so that the clean-up at exit still finds it.
    static const std::filesystem::path* const folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ombrava-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        const auto* made = new std::filesystem::path(pattern);
        std::filesystem::create_directories(*made / "drive_c" / "dech");
        std::filesystem::current_path(*made);
        ::setenv("OMBRAVA_DRIVE_C", (*made / "drive_c").c_str(), 1);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

// Writes bytes to a file of the scratch folder (relative name), replacing it.
inline void WriteFile(const std::string& name, std::string_view bytes)
{
    std::ofstream out(ScratchFolder() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
}

// The bytes of a file of the scratch folder; `exists` tells whether it was there.
inline std::string ReadFile(const std::string& name, bool* exists = nullptr)
{
    std::ifstream in(ScratchFolder() / name, std::ios::binary);
    if (exists)
        *exists = in.is_open();
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool FileExists(const std::string& name) { return std::filesystem::exists(ScratchFolder() / name); }

inline void RemoveFile(const std::string& name)
{
    std::error_code ignored;
    std::filesystem::remove(ScratchFolder() / name, ignored);
}

}  // namespace fuzz
