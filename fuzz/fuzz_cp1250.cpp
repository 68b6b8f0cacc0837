// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows-1250 both ways: any bytes to UTF-8 and back, any bytes read as
// UTF-8 to Windows-1250.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "text/Cp1250.h"

namespace {

// The five bytes that Windows-1250 leaves without a character.
bool Undefined(unsigned char byte)
{
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool ValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Windows-1250 -> UTF-8 -> Windows-1250 gives the bytes back, except the
    // undefined ones, which come back as '?'.
    const std::string utf8 = ToUtf8(bytes);
    FUZZ_CHECK(ValidUtf8(utf8));
    std::string expected(bytes);
    for (char& c : expected) {
        if (Undefined(static_cast<unsigned char>(c)))
            c = '?';
    }
    FUZZ_CHECK(ToCp1250(utf8) == expected);

    // The same bytes read as UTF-8: one byte per character at most, and what
    // comes out survives the way back and forth unchanged.
    const std::string cp1250 = ToCp1250(bytes);
    FUZZ_CHECK(cp1250.size() <= bytes.size());
    for (const char c : cp1250)
        FUZZ_CHECK(!Undefined(static_cast<unsigned char>(c)));
    FUZZ_CHECK(ToCp1250(ToUtf8(cp1250)) == cp1250);
    // Valid UTF-8 loses nothing but the characters the code page lacks: the
    // character count is kept.
    if (ValidUtf8(bytes)) {
        std::size_t characters = 0;
        for (const char c : bytes)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        FUZZ_CHECK(cp1250.size() == characters);
    }
    return 0;
}
