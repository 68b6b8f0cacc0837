// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "almanac/AlmanacCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "text/Conversions.h"
#include "text/Cp1250.h"
#include "text/TextOps.h"

namespace {

constexpr char kCtrlZ = '\x1A';
constexpr int kRecords = 366;
// An almanac is some 7 KB; anything far larger is no almanac, and a file that
// never ends must not be read into memory whole.
constexpr std::size_t kMaxBytes = 1 << 20;

// A line of the file as a message quotes it: at most 40 characters, one line.
std::string Quote(std::string_view cp1250) { return "\"" + ToUtf8(QuoteText(cp1250)) + "\""; }

std::string Key(int day, int month) { return IntText(day) + "." + IntText(month) + "."; }

// The 366 day keys of the almanac, 29.2. included.
std::vector<std::string> AllKeys()
{
    std::vector<std::string> keys;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= DaysInMonth(2024, month); ++day)
            keys.push_back(Key(day, month));
    return keys;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A day key: day and month without leading zeros, each followed by a full stop.
bool IsKeyForm(std::string_view line)
{
    int numbers = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t start = i;
        while (i < line.size() && IsDigit(line[i]))
            ++i;
        const std::size_t digits = i - start;
        if (digits == 0 || digits > 2 || line[start] == '0' || i >= line.size() || line[i] != '.')
            return false;
        ++i;
        ++numbers;
    }
    return numbers == 2;
}

// Minutes after midnight of a time text H.MM or HH.MM (hour 0-23, minutes 00-59).
std::optional<int> TimeMinutes(std::string_view line)
{
    const std::size_t dot = line.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot > 2 || line.size() != dot + 3)
        return std::nullopt;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (i != dot && !IsDigit(line[i]))
            return std::nullopt;
    const int hour = (dot == 2 ? (line[0] - '0') * 10 : 0) + (line[dot - 1] - '0');
    const int minute = (line[dot + 1] - '0') * 10 + (line[dot + 2] - '0');
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

struct Line {
    std::string_view text;
    enum class End { CrLf, LfOnly, CrOnly, None } end = End::None;
};

// Splits at CR LF, and also at a lone LF or CR so that each can be named.
std::vector<Line> SplitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t stop = bytes.find_first_of("\r\n", pos);
        if (stop == std::string_view::npos) {
            lines.push_back({bytes.substr(pos), Line::End::None});
            break;
        }
        Line line{bytes.substr(pos, stop - pos), Line::End::LfOnly};
        pos = stop + 1;
        if (bytes[stop] == '\r') {
            line.end = pos < bytes.size() && bytes[pos] == '\n' ? Line::End::CrLf : Line::End::CrOnly;
            if (line.end == Line::End::CrLf)
                ++pos;
        }
        lines.push_back(line);
    }
    return lines;
}

struct Extreme {
    int minutes = -1;
    std::string key;
};

void Keep(Extreme& e, int minutes, const std::string& key, bool lower)
{
    if (e.minutes < 0 || (lower ? minutes < e.minutes : minutes > e.minutes))
        e = {minutes, key};
}

std::string TimeText(int minutes) { return AlmanacTimeText(minutes / 60, minutes % 60); }

std::string Both(const Extreme& e) { return TimeText(e.minutes) + " (" + e.key + ")"; }

CheckReport Problem(int line, std::string text) { return {false, line, std::move(text), {}}; }

// What stands at `path` when it is no regular file; empty for a regular file.
std::string SpecialKind(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_type type = fs::status(path, ec).type();
    switch (type) {
    case fs::file_type::regular: return {};
    case fs::file_type::not_found: return "does not exist";
    case fs::file_type::directory: return "is a folder, not an almanac file";
    case fs::file_type::block:
    case fs::file_type::character: return "is a device, not an almanac file";
    case fs::file_type::fifo: return "is a FIFO, not an almanac file";
    case fs::file_type::socket: return "is a socket, not an almanac file";
    default: return ec ? "cannot be examined (" + ec.message() + ")" : "is no regular file";
    }
}

}  // namespace

AlmanacFileBytes ReadAlmanacFile(const std::string& path)
{
    if (std::string kind = SpecialKind(path); !kind.empty())
        return {{}, std::move(kind)};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {{}, std::string("cannot be opened (") + std::strerror(errno) + ")"};
    std::string bytes;
    char buffer[8192];
    std::size_t got = 0;
    while (bytes.size() <= kMaxBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    const int code = errno;
    std::fclose(file);
    if (failed)
        return {{}, std::string("cannot be read (") + std::strerror(code) + ")"};
    if (bytes.size() > kMaxBytes)
        return {{}, "is larger than 1 MB, far more than an almanac"};
    return {std::move(bytes), {}};
}

namespace {

// A UTF-8 byte-order mark, which editors may put before the text.
bool StartsWithBom(std::string_view bytes) { return bytes.substr(0, 3) == "\xEF\xBB\xBF"; }

}  // namespace

CheckReport CheckAlmanac(std::string_view bytes)
{
    // The program's reader stops at a Ctrl-Z, as old editors end a file with one.
    if (const std::size_t eof = bytes.find(kCtrlZ); eof != std::string_view::npos)
        bytes = bytes.substr(0, eof);
    if (StartsWithBom(bytes))
        return Problem(1,
                       "the file starts with a UTF-8 byte-order mark (the bytes EF BB BF, which some "
                       "editors put first when they save as UTF-8); the almanac is Windows-1250 text "
                       "without it, and with it the program does not find the day 1.1.");
    const std::vector<Line> lines = SplitLines(bytes);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (lines[i].end == Line::End::LfOnly) {
            if (bytes.find('\r') == std::string_view::npos)
                return Problem(number,
                               "the file has LF line ends (as editors outside Windows save it); the "
                               "almanac needs CR LF line ends, and with LF alone the program finds no day");
            return Problem(number, "the line ends in LF alone; the almanac needs CR LF line ends");
        }
        if (lines[i].end == Line::End::CrOnly)
            return Problem(number, "the line ends in CR alone; the almanac needs CR LF line ends");
    }

    const std::vector<std::string> keys = AllKeys();
    Extreme earliestRise, latestRise, earliestSet, latestSet;
    for (int record = 0; record < kRecords; ++record) {
        const std::size_t first = static_cast<std::size_t>(record) * 3;
        const std::string& key = keys[static_cast<std::size_t>(record)];
        if (first >= lines.size())
            return Problem(static_cast<int>(first) + 1, "the file ends after " + IntText(record) +
                                                            " days, before the record " + key +
                                                            " (an almanac holds 366 days, 1.1. to 31.12.)");
        const std::string_view keyLine = lines[first].text;
        if (!IsKeyForm(keyLine))
            return Problem(static_cast<int>(first) + 1,
                           Quote(keyLine) +
                               " is no day key (day and month without leading zeros, each followed by "
                               "a full stop); expected " +
                               key);
        if (keyLine != key)
            return Problem(static_cast<int>(first) + 1,
                           "the day " + std::string(keyLine) + " stands where " + key +
                               " belongs (366 days 1.1. to 31.12. in calendar order, 29.2. included)");
        int minutes[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const std::size_t at = first + 1 + static_cast<std::size_t>(k);
            const char* what = k == 0 ? "sunrise" : "sunset";
            if (at >= lines.size())
                return Problem(static_cast<int>(at) + 1,
                               "the file ends before the " + std::string(what) + " of " + key);
            const std::optional<int> m = TimeMinutes(lines[at].text);
            if (!m)
                return Problem(static_cast<int>(at) + 1,
                               "the " + std::string(what) + " of " + key + ", " + Quote(lines[at].text) +
                                   ", is no time H.MM (hour 0-23, a full stop, two-digit minutes 00-59)");
            minutes[k] = *m;
        }
        if (minutes[1] <= minutes[0])
            return Problem(static_cast<int>(first) + 3, "the sunset of " + key + ", " + TimeText(minutes[1]) +
                                                            ", is not after its sunrise, " + TimeText(minutes[0]));
        Keep(earliestRise, minutes[0], key, true);
        Keep(latestRise, minutes[0], key, false);
        Keep(earliestSet, minutes[1], key, true);
        Keep(latestSet, minutes[1], key, false);
    }
    if (lines.size() > static_cast<std::size_t>(kRecords) * 3)
        return Problem(kRecords * 3 + 1, "the file goes on after the last day 31.12.: " +
                                             Quote(lines[static_cast<std::size_t>(kRecords) * 3].text));

    CheckReport report;
    report.ok = true;
    report.summary = "366 days 1.1. to 31.12.; sunrise from " + Both(earliestRise) + " to " + Both(latestRise) +
                     ", sunset from " + Both(earliestSet) + " to " + Both(latestSet);
    return report;
}
