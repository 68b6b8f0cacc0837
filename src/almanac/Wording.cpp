// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "almanac/Wording.h"

// Matches Translate, so Worded can take it as `inLanguage` for English.
std::string AsWritten(const char* pattern) { return pattern; }

std::string FillIn(std::string_view pattern, const std::vector<std::string>& args)
{
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t index = static_cast<std::size_t>(next - '1');
        // "%2" takes args[1]; a placeholder without an argument stays as written, and "%10" reads
        // as "%1" followed by "0".
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
            text += args[index];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string Worded(Translate inLanguage, const char* pattern, const std::vector<std::string>& args)
{
    // Translation comes first because the lookup needs the pattern with its placeholders still in
    // it.
    return FillIn(inLanguage(pattern), args);
}
