#pragma once
// Windows-1252, the single-byte text of every file, and Unicode: the table
// both ways and conversions to and from UTF-8, for code that meets the
// outside world without a toolkit.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The characters of bytes 0x80-0x9F; every other byte is the character of
// the same number. The five undefined bytes map to the C1 controls of the
// same value, so every byte survives a round trip.
inline constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t cp1252Character(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? cp1252High[byte - 0x80] : char32_t(byte);
}

// The byte of a character, or nothing when it has no Windows-1252 form.
std::optional<char> cp1252Byte(char32_t c);

std::string utf8FromCp1252(std::string_view bytes);

// The UTF-8 bytes of a code point, at the end of out.
void appendUtf8(std::string& out, char32_t c);

struct Cp1252Text {
    std::string bytes;
    std::size_t replaced = 0;  // characters without a Windows-1252 form, each now "?"
};
// From valid UTF-8 (see invalidUtf8At); a sequence that is not is one "?".
Cp1252Text cp1252FromUtf8(std::string_view utf8);

// Where the first byte lies that does not belong to well-formed UTF-8
// (overlong forms, surrogates and code points past U+10FFFF included), or
// nothing when all of it is.
std::optional<std::size_t> invalidUtf8At(std::string_view text);

// The number of characters in valid UTF-8.
std::size_t utf8Length(std::string_view utf8);

}  // namespace velmora
