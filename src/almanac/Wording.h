// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

// The almanac's messages are patterns with %1, %2 ... for their values. Each
// front end gives them in its language: the tool looks a pattern up in its
// translation; the English text is the pattern as written.
using Translate = std::string (*)(const char* pattern);

// The pattern as written in the source (English).
std::string AsWritten(const char* pattern);

// `pattern` with %1 ... %9 replaced by `args` in one pass, so that a value
// that holds "%2" itself (a quoted line, a file name) stays as it is.
std::string FillIn(std::string_view pattern, const std::vector<std::string>& args);

// The pattern in the language of `inLanguage`, with `args` filled in.
std::string Worded(Translate inLanguage, const char* pattern, const std::vector<std::string>& args = {});
