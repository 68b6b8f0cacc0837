// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text with a capacity of N characters: longer assignments and appends are
// cut to N characters without notice.
template <std::size_t N>
class ShortText {
    static_assert(N >= 1 && N <= 255, "capacity is 1..255 characters");

public:
    ShortText() = default;
    ShortText(std::string_view text) { Assign(text); }  // NOLINT: converts like the old short strings
    ShortText(const char* text) { Assign(text); }       // NOLINT

    ShortText& operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }
    ShortText& operator=(const char* text)
    {
        Assign(text);
        return *this;
    }
    ShortText& operator+=(std::string_view text)
    {
        Append(text);
        return *this;
    }

    void Assign(std::string_view text) { text_.assign(text.substr(0, N)); }
    void Append(std::string_view text)
    {
        const std::size_t room = N - text_.size();
        text_.append(text.substr(0, room));
    }

    std::size_t Length() const { return text_.size(); }
    bool Empty() const { return text_.empty(); }
    const std::string& Str() const { return text_; }
    operator const std::string&() const { return text_; }  // NOLINT: lossless
    operator std::string_view() const { return text_; }    // NOLINT: lossless

    friend bool operator==(const ShortText& a, std::string_view b) { return a.text_ == b; }

private:
    std::string text_;
};
