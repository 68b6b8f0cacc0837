// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The install of an almanac into both copies (the working folder's s.dat and
// c:\dech\s.dat), as `ombrava-almanac --install --force` and "Použít" make it,
// each old copy kept as .bak; and the flushes to the disk alone that an
// install now makes (two new files, the .bak links and the journal, and the
// folders), to set the install's cost against.
//
// Goal: an install is no slower than before by more than its flushes cost.
//
// Measured on the development machine (ext4 on a virtual disk shared with
// other developers' builds, -O2), five interleaved runs of this file built
// against the install before the journal (BM_Install only) and after it,
// medians (and range) in ms:
//                                    wall               CPU
//   before: install                  0.47 (0.41-0.91)   0.25
//   after:  install with journal     2.48 (1.86-5.11)   0.87
//           the flushes alone        1.22 (0.94-2.30)   0.32
// The install now takes 2.0 ms longer, of which the flushes are 1.2 ms; the
// rest (0.6 ms CPU less the flushes' 0.3 ms) is the journal's own work: a
// third file written, renamed and removed, the old copies linked as .old.tmp
// and the look for an earlier journal. The goal is missed by about 0.8 ms of
// wall time, a third of a millisecond of it CPU.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "almanac/AlmanacFiles.h"
#include "almanac/AlmanacMaker.h"

#if __has_include("almanac/DiskSync.h")
#include "almanac/DiskSync.h"
#define OMBRAVA_BENCH_JOURNAL 1
#endif

namespace {

namespace fs = std::filesystem;

// A scratch folder below $TMPDIR (else the working folder, so that the disk
// measured is the user's): home/ and dech/.
struct Folders {
    Folders()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : ".") + "/ombrava-bench-install-XXXXXX";
        root = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        fs::create_directories(root / "home");
        fs::create_directories(root / "dech");
        paths = {(root / "home" / "s.dat").string(), (root / "dech" / "s.dat").string()};
    }
    ~Folders()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
    std::vector<std::string> paths;
};

const std::string& Almanac()
{
    static const std::string bytes = almanac::FileBytes(almanac::Compute({49.1951, 16.6068, 1, 2026}).records);
    return bytes;
}

// WriteAllFiles, as both builds have it: both copies and their .bak files.
void BM_Install(benchmark::State& state)
{
    Folders folders;
    for (auto _ : state)
        if (WriteAllFiles(Almanac(), folders.paths, true, &std::rename, true))
            state.SkipWithError("the install failed");
}
BENCHMARK(BM_Install)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#ifdef OMBRAVA_BENCH_JOURNAL

// The install with its journal, as the tool and "Použít" make it now.
void BM_InstallWithJournal(benchmark::State& state)
{
    Folders folders;
    InstallOptions options;
    options.keepBackup = true;
    options.journal = JournalPath(folders.paths);
    for (auto _ : state)
        if (InstallFiles(Almanac(), folders.paths, true, options))
            state.SkipWithError("the install failed");
}
BENCHMARK(BM_InstallWithJournal)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The flushes alone, as many as an install makes: each copy's temporary and
// the journal written and flushed; each folder flushed twice (the mapped one
// before the journal, the working one for it; both after the renames).
void BM_FlushesAlone(benchmark::State& state)
{
    Folders folders;
    const std::string journal = JournalPath(folders.paths);
    for (auto _ : state) {
        for (const std::string& path : {folders.paths[0] + ".f", folders.paths[1] + ".f", journal + ".f"}) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << Almanac();
            SyncFile(path);
        }
        for (int step = 0; step < 2; ++step)
            SyncFolder((folders.root / "home").string());
        for (int step = 0; step < 2; ++step)
            SyncFolder((folders.root / "dech").string());
    }
}
BENCHMARK(BM_FlushesAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#endif

}  // namespace

BENCHMARK_MAIN();
