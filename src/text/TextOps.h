// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// Text operations on 1-based positions, as the old string routines behave.

// Position of the first occurrence of pattern in text; 0 when absent or when either is empty.
int PosOf(std::string_view pattern, std::string_view text);
// Removes n characters from position p; nothing when p < 1, p > length or n < 1.
void DeleteText(std::string& text, int p, int n);
// Cuts text to its first n characters; a shorter text stays as it is.
void KeepFirst(std::string& text, int n);
// Inserts piece before position p; p < 1 counts as 1, p beyond the end appends.
void InsertText(std::string_view piece, std::string& text, int p);
// Replaces the character at position p (1 <= p <= length); other positions change nothing.
void SetCharAt(std::string& text, int p, char c);

// A one-character text with a leading "0" (5 gives 05); other texts as they are.
std::string ZeroPadded(std::string text);
// Removes one trailing space, as a day key typed with a space after it is looked up.
void TrimTrailingSpace(std::string& text);

// Most characters of a file's text that a message quotes.
constexpr std::size_t QuoteLimit = 40;
// A file's text as a message quotes it: at most QuoteLimit characters, then
// "…" when there were more; control characters (a line end in an LF-only file)
// become spaces, so a quote is one short line whatever the file holds.
std::string QuoteText(std::string_view text);
