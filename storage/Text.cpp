/*
 * Trims spaces by narrowing a view and folds case one byte at a time through a single compile-time
 * table, shared by upperCase and equalIgnoringCase so that they agree.
 */
#include "Text.h"

#include <algorithm>
#include <array>

namespace velmora {

std::string_view trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Empty or all spaces: an empty view at the end of text.
    if (first == std::string_view::npos)
        return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

std::string trimmed(std::string_view text) { return std::string(trim(text)); }

namespace {

constexpr std::array<unsigned char, 256> makeUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<unsigned char>(c - 32);
    // These four pairs are not 32 apart, unlike the ranges around them.
    table[0x9A] = 0x8A;  // š Š
    table[0x9C] = 0x8C;  // œ Œ
    table[0x9E] = 0x8E;  // ž Ž
    table[0xFF] = 0x9F;  // ÿ Ÿ
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)   // ÷ has no upper case
            table[c] = static_cast<unsigned char>(c - 32);
    return table;
}

constexpr std::array<unsigned char, 256> upperCaseTable = makeUpperTable();

// char may be signed, so without the cast é (0xE9) could index the table at -23.
unsigned char upperByte(char c) { return upperCaseTable[static_cast<unsigned char>(c)]; }

}  // namespace

char upperCase(char c) { return static_cast<char>(upperByte(c)); }

std::string upperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upperCase(c);
    return out;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    // Given both ends, std::equal returns false for different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return upperByte(x) == upperByte(y); });
}

}  // namespace velmora
