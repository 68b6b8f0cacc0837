// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded (LD_PRELOAD) into a program that ends by itself, for
// bench/startup_maps.sh: at its exit, after the program's own destructors,
// copies /proc/self/smaps to the file that OMBRAVA_SMAPS_OUT names, so that
// what the run read in of each mapping can be counted.
#include <cstdlib>
#include <fstream>

namespace {

__attribute__((destructor)) void CopySmapsAtExit()
{
    const char* out = std::getenv("OMBRAVA_SMAPS_OUT");
    if (out == nullptr)
        return;
    std::ifstream smaps("/proc/self/smaps", std::ios::binary);
    std::ofstream copy(out, std::ios::binary | std::ios::trunc);
    copy << smaps.rdbuf();
}

}  // namespace
