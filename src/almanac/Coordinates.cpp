// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "almanac/Coordinates.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace almanac {
namespace {

// The text without the signs of degrees and minutes (UTF-8 "°", "′", "'", "’"), each a space.
std::string WithoutMarks(std::string_view text)
{
    // Marks become spaces so that the numbers around them stay apart: 49°12' turns into "49 12 ".
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("\xC2\xB0") || rest.starts_with("\xE2\x80\xB2") || rest.starts_with("\xE2\x80\x99")) {
            plain += ' ';
            // Skips the rest of the mark: the degree sign has two bytes and the others three, and
            // the loop adds the last step.
            i += rest.starts_with("\xC2\xB0") ? 1 : 2;
        } else if (text[i] == '\'') {
            plain += ' ';
        } else {
            // A decimal comma becomes a point, the only decimal mark from_chars accepts.
            plain += text[i] == ',' ? '.' : text[i];
        }
    }
    return plain;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise be lost.
    for (const char c : text + ' ') {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

std::optional<double> Number(const std::string& word)
{
    double value = 0;
    const char* begin = word.data();
    const char* end = begin + word.size();
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (begin != end && *begin == '+')
        ++begin;
    // A second sign is refused after a plus, as in "+-5"; a single leading minus is left for
    // from_chars.
    if (begin != end && (*begin == '+' || (*begin == '-' && begin != word.data())))
        return std::nullopt;  // two signs
    const auto [stop, ec] = std::from_chars(begin, end, value);
    // The whole word has to be used up, so "12abc" fails. A lone "+" leaves nothing to read, and
    // "inf" and "nan" parse but are not finite.
    if (begin == end || ec != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// -1 for south or west, 1 for north or east, 0 for no side letter. "S" is
// south in English but "s" north ("severní") in Czech, so it is no side.
int Side(const std::string& word, bool latitude)
{
    // A letter joined to its number, as in "49N", is not seen as a side, and Number then rejects
    // the word.
    if (word.size() != 1)
        return 0;
    // Setting this bit turns an ASCII capital into its small letter.
    const char c = static_cast<char>(word[0] | 0x20);
    if (latitude)
        return c == 'n' ? 1 : c == 'j' ? -1 : 0;
    return c == 'e' || c == 'v' ? 1 : c == 'w' || c == 'z' ? -1 : 0;
}

}  // namespace

std::optional<double> ParseDegrees(std::string_view text, bool latitude)
{
    std::vector<std::string> words = Words(WithoutMarks(text));
    int side = 0;
    if (!words.empty() && (side = Side(words.back(), latitude)) != 0)
        words.pop_back();
    // What remains is degrees, or degrees and minutes; a third number such as seconds is refused.
    if (words.empty() || words.size() > 2)
        return std::nullopt;
    std::optional<double> degrees = Number(words[0]);
    if (!degrees)
        return std::nullopt;
    if (words.size() == 2) {
        const std::optional<double> minutes = Number(words[1]);
        // Minutes need whole degrees and no sign of their own. Signs are read from the text,
        // because "-0" parses to a zero that is not below 0: "-0 30" has to give -0.5, as "-49 30"
        // gives -49.5.
        if (!minutes || *minutes < 0 || *minutes >= 60 || *degrees != std::trunc(*degrees) || words[1].front() == '-' ||
            words[1].front() == '+')
            return std::nullopt;
        *degrees += (words[0].front() == '-' ? -*minutes : *minutes) / 60.0;
    }
    if (side != 0 && *degrees < 0)
        return std::nullopt;  // "-49 S" says it twice
    // South and west turn negative only after the minutes are added, so "49 30 J" gives -49.5.
    if (side < 0)
        *degrees = -*degrees;
    // The limits themselves are allowed: 90 for a latitude, 180 for a longitude.
    const double limit = latitude ? 90 : 180;
    if (*degrees < -limit || *degrees > limit)
        return std::nullopt;
    return degrees;
}

std::string CzechDegrees(double degrees, bool latitude)
{
    char text[32];
    // The sign is dropped because the side says it: -33.8688 as a latitude reads "33,8688° j. š."
    std::snprintf(text, sizeof text, "%.4f", std::fabs(degrees));
    std::string shown = text;
    for (char& c : shown)
        if (c == '.')
            c = ',';
    // Zero counts as north or east.
    const char* side = latitude ? (degrees < 0 ? "j. š." : "s. š.") : (degrees < 0 ? "z. d." : "v. d.");
    return shown + "\xC2\xB0 " + side;
}

}  // namespace almanac
