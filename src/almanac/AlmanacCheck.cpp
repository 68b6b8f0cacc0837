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

#include <QtGlobal>

#include "text/Conversions.h"
#include "text/Cp1250.h"
#include "text/NativeFiles.h"
#include "text/TextOps.h"

namespace {

// Checks that a file holds sunrise and sunset times for a whole leap year, three lines to a day in
// calendar order, and words the outcome for people. ReadAlmanacFile turns a path into bytes or a
// ReadFailure; CheckAlmanac takes such bytes and returns either the first problem it meets or the
// span of earliest and latest times. Faults of the text as a whole are looked for before single
// records, so a bad line end far down is reported ahead of a wrong day near the top. The last
// three functions turn these results into translated text.
constexpr char kCtrlZ = '\x1A';
constexpr int kRecords = 366;
// An almanac is some 7 KB; anything far larger is no almanac, and a file that
// never ends must not be read into memory whole.
constexpr std::size_t kMaxBytes = 1 << 20;

std::string Key(int day, int month) { return IntText(day) + "." + IntText(month) + "."; }

// The 366 day keys of the almanac, 29.2. included.
std::vector<std::string> AllKeys()
{
    std::vector<std::string> keys;
    // 2024 is a leap year, so February gives 29 days and the list comes to kRecords entries.
    // CheckAlmanac indexes it by record number, so a common year here would leave it one key
    // short.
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
        // Only the form is tested, not the calendar: "29.2." passes, "01.1." fails on its leading
        // zero, and "45.77." passes here but is refused by CheckRecord as the wrong day. The test
        // for the end of the line comes before line[i] is read, so a number without its full stop
        // does not read past the view.
        if (digits == 0 || digits > 2 || line[start] == '0' || i >= line.size() || line[i] != '.')
            return false;
        ++i;
        ++numbers;
    }
    // An empty line skips the loop and fails here, as do "1." and "1.2.3.".
    return numbers == 2;
}

// Minutes after midnight of a time text H.MM or HH.MM (hour 0-23, minutes 00-59).
std::optional<int> TimeMinutes(std::string_view line)
{
    const std::size_t dot = line.find('.');
    // With the dot at index 1 or 2 and the length fixed at dot + 3, the indexes used below all lie
    // within the line.
    if (dot == std::string_view::npos || dot == 0 || dot > 2 || line.size() != dot + 3)
        return std::nullopt;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (i != dot && !IsDigit(line[i]))
            return std::nullopt;
    // "5.07" has its dot at 1 and gives 5 * 60 + 7 = 307; "16.45" has it at 2 and gives 1005. A
    // leading zero in the hour is accepted, so "05.07" is 307 as well.
    const int hour = (dot == 2 ? (line[0] - '0') * 10 : 0) + (line[dot - 1] - '0');
    const int minute = (line[dot + 1] - '0') * 10 + (line[dot + 2] - '0');
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

struct Line {
    // A view into the bytes given to SplitLines, which must outlive the line.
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
        // A last line without a line end is kept as None, which CheckLineEnds accepts. Bytes that
        // end in CR LF leave the loop instead, so no empty line is added after them.
        if (stop == std::string_view::npos) {
            lines.push_back({bytes.substr(pos), Line::End::None});
            break;
        }
        Line line{bytes.substr(pos, stop - pos), Line::End::LfOnly};
        pos = stop + 1;
        if (bytes[stop] == '\r') {
            // The bound is tested first because the CR may be the last byte; it then counts as a
            // CR alone.
            line.end = pos < bytes.size() && bytes[pos] == '\n' ? Line::End::CrLf : Line::End::CrOnly;
            // Without this step the LF of each CR LF would be split off as an empty line of its
            // own, and the three-line records would no longer fit.
            if (line.end == Line::End::CrLf)
                ++pos;
        }
        lines.push_back(line);
    }
    return lines;
}

using Kind = CheckProblem::Kind;

// The span of such a report stays at its default, so a report with a problem carries no times.
CheckReport Problem(Kind kind, int line, std::string day = {}, std::string found = {})
{
    CheckReport report;
    report.problem.kind = kind;
    report.problem.line = line;
    report.problem.day = std::move(day);
    report.problem.found = std::move(found);
    return report;
}

std::string TimeText(int minutes) { return AlmanacTimeText(minutes / 60, minutes % 60); }

// A negative minute count marks an extreme not set yet, so the first day always goes in. The
// comparisons are strict: when several days share the same time, the earliest of them in the year
// is kept.
void Keep(AlmanacSpan::Extreme& e, int minutes, const std::string& day, bool lower)
{
    if (e.minutes < 0 || (lower ? minutes < e.minutes : minutes > e.minutes))
        e = {minutes, day};
}

// A UTF-8 byte-order mark, which editors may put before the text.
bool StartsWithBom(std::string_view bytes) { return bytes.substr(0, 3) == "\xEF\xBB\xBF"; }

// The first line that does not end in CR LF, as a problem; none when all do.
CheckReport CheckLineEnds(std::string_view bytes, const std::vector<Line>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (lines[i].end == Line::End::LfOnly)
            return Problem(bytes.find('\r') == std::string_view::npos ? Kind::LfFile : Kind::LfLine, number);
        if (lines[i].end == Line::End::CrOnly)
            return Problem(Kind::CrLine, number);
    }
    return {};
}

// Checks the record of `day` whose key stands on the line index `first`;
// its times go to `minutes` (sunrise, sunset).
CheckReport CheckRecord(const std::vector<Line>& lines, std::size_t first, int record, const std::string& day,
                        int (&minutes)[2])
{
    const int keyLine = static_cast<int>(first) + 1;
    if (first >= lines.size()) {
        CheckReport early = Problem(Kind::EndsEarly, keyLine, day);
        early.problem.days = record;
        return early;
    }
    const std::string_view key = lines[first].text;
    // Testing the form first separates text that is no key from a key in the wrong place. An
    // arbitrary line holds Windows-1250 bytes and is converted for the message; a key of the right
    // form is only digits and full stops and needs no conversion.
    if (!IsKeyForm(key))
        return Problem(Kind::NoDayKey, keyLine, day, ToUtf8(QuoteText(key)));
    if (key != day)
        return Problem(Kind::WrongDay, keyLine, day, std::string(key));
    for (int k = 0; k < 2; ++k) {
        // The sunrise follows the key and the sunset follows the sunrise, so k selects both the
        // line and the matching problem kind.
        const std::size_t at = first + 1 + static_cast<std::size_t>(k);
        if (at >= lines.size())
            return Problem(k == 0 ? Kind::EndsBeforeSunrise : Kind::EndsBeforeSunset, static_cast<int>(at) + 1, day);
        const std::optional<int> m = TimeMinutes(lines[at].text);
        if (!m)
            return Problem(k == 0 ? Kind::NoSunriseTime : Kind::NoSunsetTime, static_cast<int>(at) + 1, day,
                           ToUtf8(QuoteText(lines[at].text)));
        minutes[k] = *m;
    }
    // Equal times are refused too. The problem is placed on the sunset's line, two below the key.
    if (minutes[1] <= minutes[0]) {
        CheckReport swapped = Problem(Kind::SunsetNotAfter, keyLine + 2, day);
        swapped.problem.sunrise = TimeText(minutes[0]);
        swapped.problem.sunset = TimeText(minutes[1]);
        return swapped;
    }
    return {};
}

// What stands at `path` when it is no regular file; none for a regular file.
ReadFailure SpecialKind(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    using Read = ReadFailure::Kind;
    std::error_code ec;
    // The error_code overload reports failure without throwing. It follows symbolic links, so a
    // link to a regular file counts as regular.
    const fs::file_type type = fs::status(path, ec).type();
    switch (type) {
    case fs::file_type::regular: return {};
    case fs::file_type::not_found: {
        const std::u8string name = path.u8string();
        // A name that the file system does not find can still be that of a system device, so this
        // is asked before the file is called missing.
        if (IsSystemDevice(std::string(name.begin(), name.end())))
            return {Read::Device, {}};
        return {Read::Missing, {}};
    }
    case fs::file_type::directory: return {Read::Folder, {}};
    case fs::file_type::block:
    case fs::file_type::character: return {Read::Device, {}};
    case fs::file_type::fifo: return {Read::Fifo, {}};
    case fs::file_type::socket: return {Read::Socket, {}};
    default: return ec ? ReadFailure{Read::Unexamined, ec.message()} : ReadFailure{Read::NotRegular, {}};
    }
}

}  // namespace

AlmanacFileBytes ReadAlmanacFile(const std::string& path)
{
    using Read = ReadFailure::Kind;
    // This must come before the opening: on POSIX systems, opening a FIFO for reading can wait
    // without end for a writer.
    if (ReadFailure special = SpecialKind(path))
        return {{}, std::move(special)};
    std::FILE* file = OpenSystemFile(path, "rb");
    if (!file)
        return {{}, {Read::Open, std::strerror(errno)}};
    std::string bytes;
    char buffer[8192];
    std::size_t got = 0;
    // The size is tested before each read, so at most one buffer is held beyond the limit. A file
    // of exactly 1048576 bytes still passes, while one byte more ends in TooLarge.
    while (bytes.size() <= kMaxBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int code = errno;
    std::fclose(file);
    if (failed)
        return {{}, {Read::Read, std::strerror(code)}};
    if (bytes.size() > kMaxBytes)
        return {{}, {Read::TooLarge, {}}};
    return {std::move(bytes), {}};
}

CheckReport CheckAlmanac(std::string_view bytes)
{
    // The program's reader stops at a Ctrl-Z, as old editors end a file with one.
    if (const std::size_t eof = bytes.find(kCtrlZ); eof != std::string_view::npos)
        bytes = bytes.substr(0, eof);
    // Left in place, the mark would become part of the first line, which would then be reported as
    // no day key.
    if (StartsWithBom(bytes))
        return Problem(Kind::ByteOrderMark, 1);
    const std::vector<Line> lines = SplitLines(bytes);
    if (CheckReport ends = CheckLineEnds(bytes, lines); ends.problem)
        return ends;

    const std::vector<std::string> keys = AllKeys();
    CheckReport report;
    AlmanacSpan& span = report.span;
    for (int record = 0; record < kRecords; ++record) {
        const std::string& day = keys[static_cast<std::size_t>(record)];
        int minutes[2] = {0, 0};
        // The first bad record ends the check, and the span gathered so far is dropped with the
        // local report.
        if (CheckReport bad = CheckRecord(lines, static_cast<std::size_t>(record) * 3, record, day, minutes);
            bad.problem)
            return bad;
        Keep(span.earliestSunrise, minutes[0], day, true);
        Keep(span.latestSunrise, minutes[0], day, false);
        Keep(span.earliestSunset, minutes[1], day, true);
        Keep(span.latestSunset, minutes[1], day, false);
    }
    // A blank line after the last sunset counts as well, since SplitLines keeps empty lines.
    if (lines.size() > static_cast<std::size_t>(kRecords) * 3)
        return Problem(Kind::GoesOn, kRecords * 3 + 1, {},
                       ToUtf8(QuoteText(lines[static_cast<std::size_t>(kRecords) * 3].text)));
    return report;
}

std::string ProblemText(const CheckProblem& p, Translate inLanguage)
{
    // QT_TRANSLATE_NOOP only marks a literal for Qt's translation tools and yields it unchanged,
    // so the translation happens here, at run time. The arguments fill %1, %2 and so on in order,
    // and a translation may move the placeholders but not renumber them.
    const auto text = [inLanguage](const char* pattern, const std::vector<std::string>& args = {}) {
        return Worded(inLanguage, pattern, args);
    };
    switch (p.kind) {
    case Kind::None: break;
    case Kind::ByteOrderMark:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac",
                                      "the file starts with a UTF-8 byte-order mark (the bytes EF BB BF, which some "
                                      "editors put first when they save as UTF-8); the almanac is Windows-1250 text "
                                      "without it, and with it the program does not find the day 1.1."));
    case Kind::LfFile:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac",
                                      "the file has LF line ends (as editors outside Windows save it); the almanac "
                                      "needs CR LF line ends, and with LF alone the program finds no day"));
    case Kind::LfLine:
        return text(
            QT_TRANSLATE_NOOP("ombrava-almanac", "the line ends in LF alone; the almanac needs CR LF line ends"));
    case Kind::CrLine:
        return text(
            QT_TRANSLATE_NOOP("ombrava-almanac", "the line ends in CR alone; the almanac needs CR LF line ends"));
    case Kind::EndsEarly:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac",
                                      "the file ends after %1 days, before the record %2 (an "
                                      "almanac holds 366 days, 1.1. to 31.12.)"),
                    {IntText(p.days), p.day});
    case Kind::NoDayKey:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac",
                                      "\"%1\" is no day key (day and month without leading zeros, "
                                      "each followed by a full stop); expected %2"),
                    {p.found, p.day});
    case Kind::WrongDay:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac",
                                      "the day %1 stands where %2 belongs (366 days 1.1. to 31.12. "
                                      "in calendar order, 29.2. included)"),
                    {p.found, p.day});
    case Kind::EndsBeforeSunrise:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac", "the file ends before the sunrise of %1"), {p.day});
    case Kind::EndsBeforeSunset:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac", "the file ends before the sunset of %1"), {p.day});
    case Kind::NoSunriseTime:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac",
                                      "the sunrise of %1, \"%2\", is no time H.MM (hour 0-23, a "
                                      "full stop, two-digit minutes 00-59)"),
                    {p.day, p.found});
    case Kind::NoSunsetTime:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac",
                                      "the sunset of %1, \"%2\", is no time H.MM (hour 0-23, a "
                                      "full stop, two-digit minutes 00-59)"),
                    {p.day, p.found});
    case Kind::SunsetNotAfter:
        // The sunset comes before the sunrise in these arguments, against their order in the file.
        return text(QT_TRANSLATE_NOOP("ombrava-almanac", "the sunset of %1, %2, is not after its sunrise, %3"),
                    {p.day, p.sunset, p.sunrise});
    case Kind::GoesOn:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac", "the file goes on after the last day 31.12.: \"%1\""),
                    {p.found});
    }
    // Reached for Kind::None, so a report without a problem gives an empty text.
    return {};
}

std::string SpanText(const AlmanacSpan& s, Translate inLanguage)
{
    // Meaningful only for the span of a report without a problem, where all four extremes have
    // been set.
    return FillIn(inLanguage(QT_TRANSLATE_NOOP("ombrava-almanac",
                                               "366 days 1.1. to 31.12.; sunrise from %1 (%2) to %3 (%4), sunset "
                                               "from %5 (%6) to %7 (%8)")),
                  {TimeText(s.earliestSunrise.minutes), s.earliestSunrise.day, TimeText(s.latestSunrise.minutes),
                   s.latestSunrise.day, TimeText(s.earliestSunset.minutes), s.earliestSunset.day,
                   TimeText(s.latestSunset.minutes), s.latestSunset.day});
}

std::string ReadFailureText(const ReadFailure& failure, Translate inLanguage)
{
    using Read = ReadFailure::Kind;
    const auto text = [inLanguage](const char* pattern, const std::vector<std::string>& args = {}) {
        return Worded(inLanguage, pattern, args);
    };
    // The phrases have no subject, so they are to be read on after the file's name. Only
    // Unexamined, Open and Read use the detail, which holds the system's message.
    switch (failure.kind) {
    case Read::None: break;
    case Read::Missing: return text(QT_TRANSLATE_NOOP("ombrava-almanac", "does not exist"));
    case Read::Folder: return text(QT_TRANSLATE_NOOP("ombrava-almanac", "is a folder, not an almanac file"));
    case Read::Device: return text(QT_TRANSLATE_NOOP("ombrava-almanac", "is a device, not an almanac file"));
    case Read::Fifo: return text(QT_TRANSLATE_NOOP("ombrava-almanac", "is a FIFO, not an almanac file"));
    case Read::Socket: return text(QT_TRANSLATE_NOOP("ombrava-almanac", "is a socket, not an almanac file"));
    case Read::NotRegular: return text(QT_TRANSLATE_NOOP("ombrava-almanac", "is no regular file"));
    case Read::Unexamined:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac", "cannot be examined (%1)"), {failure.detail});
    case Read::Open: return text(QT_TRANSLATE_NOOP("ombrava-almanac", "cannot be opened (%1)"), {failure.detail});
    case Read::Read: return text(QT_TRANSLATE_NOOP("ombrava-almanac", "cannot be read (%1)"), {failure.detail});
    case Read::TooLarge:
        return text(QT_TRANSLATE_NOOP("ombrava-almanac", "is larger than 1 MB, far more than an almanac"));
    }
    return {};
}
