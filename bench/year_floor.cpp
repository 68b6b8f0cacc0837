// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The file-system floor of a year of day tables: the same files with the same
// intermediates as the window's twelve month runs, each created anew, written
// in one call and closed, with nothing computed. bench/year_window.sh runs it
// beside the window and prints the ratio.
//
//   year_floor [--sync] <prepared> [DDMM ...]
//
// <prepared> is what "year_window --prepare" wrote. In the current (empty)
// folder, for every day in calendar order: t.txt, t1.txt, the full table into
// the temporary file beside the day file, the stored form into p.txt, p.txt
// renamed over DDMM.txt, the temporary file removed. After the month of each
// DDMM given, its summer-time correction: pom.txt written and renamed over it.
// --sync adds an fsync before each close. Prints the seconds taken.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Day {
    std::string stem;  // "0103"
    std::string schedule, planets, table, stored;
};

std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool syncEach = false;

// Creates `name` anew (an old file of that name is removed first) and writes
// `bytes` in one call.
bool WriteNew(const std::string& name, const std::string& bytes)
{
    ::unlink(name.c_str());
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (syncEach)
        ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char* argv[])
{
    int arg = 1;
    if (arg < argc && std::string(argv[arg]) == "--sync") {
        syncEach = true;
        ++arg;
    }
    if (arg >= argc) {
        std::fprintf(stderr, "usage: %s [--sync] <prepared> [DDMM ...]\n", argv[0]);
        return 2;
    }
    const fs::path prepared = argv[arg++];
    const std::set<std::string> corrected(argv + arg, argv + argc);

    std::vector<Day> days;
    for (const auto& entry : fs::directory_iterator(prepared)) {
        if (entry.path().extension() != ".txt")
            continue;
        const fs::path stem = entry.path().stem();
        Day day{stem.string(), Slurp(prepared / (stem.string() + ".t")), Slurp(prepared / (stem.string() + ".t1")),
                Slurp(prepared / (stem.string() + ".table")), Slurp(entry.path())};
        days.push_back(std::move(day));
    }
    // Calendar order: month, then day.
    std::sort(days.begin(), days.end(), [](const Day& a, const Day& b) {
        return a.stem.substr(2) + a.stem.substr(0, 2) < b.stem.substr(2) + b.stem.substr(0, 2);
    });
    if (days.empty()) {
        std::fprintf(stderr, "nothing prepared in %s\n", prepared.c_str());
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const Day& day = days[i];
        const std::string name = day.stem + ".txt";
        const std::string temporary = ".ombrava-" + name + ".tmp";
        ok = WriteNew("t.txt", day.schedule) && ok;
        ok = WriteNew("t1.txt", day.planets) && ok;
        ok = WriteNew(temporary, day.table) && ok;
        ok = WriteNew("p.txt", day.stored) && ok;
        ok = ::rename("p.txt", name.c_str()) == 0 && ok;
        ok = ::unlink(temporary.c_str()) == 0 && ok;
        // The corrections at the end of each month's run.
        const bool monthEnds = i + 1 == days.size() || days[i + 1].stem.substr(2) != day.stem.substr(2);
        if (monthEnds) {
            for (std::size_t k = 0; k <= i; ++k) {
                if (days[k].stem.substr(2) == day.stem.substr(2) && corrected.count(days[k].stem)) {
                    ok = WriteNew("pom.txt", days[k].stored) && ok;
                    ok = ::rename("pom.txt", (days[k].stem + ".txt").c_str()) == 0 && ok;
                }
            }
        }
    }
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    if (!ok) {
        std::fprintf(stderr, "a write failed\n");
        return 1;
    }
    std::printf("%.4f\n", taken.count());
    return 0;
}
