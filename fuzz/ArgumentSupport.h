// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the command-line targets share: an input cut into arguments, the
// arguments written back in both of the convention's forms, and the check
// that a refusal is one line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"

namespace fuzz {

// The input's arguments: the bytes between NUL bytes (a line end may be
// inside one).
inline std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    return arguments;
}

// A refusal: something to say, on one line, without control characters.
inline void CheckRefusal(const std::string& refusal)
{
    FUZZ_CHECK(!refusal.empty());
    for (const char c : refusal)
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != '\x7f');
}

// Options with values written back: "--name=VALUE" each (`joined`), or
// "--name" "VALUE" where the value allows it; in reverse order when `reversed`.
inline std::vector<std::string> Written(const std::vector<std::pair<std::string, std::string>>& options, bool joined,
                                        bool reversed)
{
    std::vector<std::string> arguments;
    for (std::size_t k = 0; k < options.size(); ++k) {
        const auto& [name, value] = options[reversed ? options.size() - 1 - k : k];
        if (value.empty()) {
            arguments.push_back(name);
        } else if (joined || value.rfind("--", 0) == 0) {
            arguments.push_back(name + "=" + value);
        } else {
            arguments.push_back(name);
            arguments.push_back(value);
        }
    }
    return arguments;
}

}  // namespace fuzz
