// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// Windows-1250 conversions. Inside the program every text is a std::string of
// Windows-1250 bytes; only the control boundary (and the file system on
// non-Windows systems) speaks UTF-8.

// UTF-8 -> Windows-1250; characters the code page lacks become '?'.
std::string ToCp1250(std::string_view utf8);
// Windows-1250 -> UTF-8. Bytes without a character in the code page become U+FFFD.
std::string ToUtf8(std::string_view cp1250);

// "Nádech"_cp: a Czech literal, written as it reads, as Windows-1250 bytes.
inline std::string operator""_cp(const char* utf8, std::size_t size) { return ToCp1250(std::string_view(utf8, size)); }
