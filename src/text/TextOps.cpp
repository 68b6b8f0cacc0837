// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/TextOps.h"

#include "text/Cp1250.h"

int PosOf(std::string_view pattern, std::string_view text)
{
    if (pattern.empty() || text.empty())
        return 0;
    const std::size_t at = text.find(pattern);
    // find counts from 0 and the result from 1: "b" in "abc" is found at 1 and gives 2, which
    // leaves 0 free for "absent".
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

void DeleteText(std::string& text, int p, int n)
{
    const auto length = static_cast<long long>(text.size());
    if (p < 1 || p > length || n < 1)
        return;
    // erase() itself cuts the count to the characters that remain from p.
    text.erase(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(n));
}

std::string ZeroPadded(std::string text)
{
    if (text.size() == 1)
        return "0" + text;
    return text;
}

void TrimTrailingSpace(std::string& text)
{
    // Only one goes: a text ending in two spaces keeps the first of them.
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
}

void KeepFirst(std::string& text, int n)
{
    const auto length = static_cast<long long>(text.size());
    if (n < 0 || n >= length)
        return;  // delete from n + 1 would start before the text or after its end
    text.resize(static_cast<std::size_t>(n));
}

void InsertText(std::string_view piece, std::string& text, int p)
{
    std::size_t at = p < 1 ? 0 : static_cast<std::size_t>(p - 1);
    // insert() throws for a position past the end, so it is cut to the length: p = 9 in "abc"
    // gives 8, then 3, and the piece is appended.
    if (at > text.size())
        at = text.size();
    text.insert(at, piece);
}

void SetCharAt(std::string& text, int p, char c)
{
    if (p >= 1 && static_cast<std::size_t>(p) <= text.size())
        text[static_cast<std::size_t>(p - 1)] = c;
}

std::string QuoteText(std::string_view text)
{
    std::string quote(text.substr(0, QuoteLimit));
    for (char& c : quote) {
        // Where char is signed, Windows-1250 letters from 0x80 up are negative and would pass as
        // below 0x20, turning into spaces.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = ' ';
    }
    // Asks the original text, as `quote` is already cut: 40 characters get no mark, 41 do.
    if (text.size() > QuoteLimit)
        quote += "…"_cp;
    return quote;
}
