#include "Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

constexpr std::uint64_t eightSpaces = 0x2020202020202020;

std::uint64_t eightBytesAt(const char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace

std::string_view trim(std::string_view text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && *begin == ' ')
        ++begin;
    // Fixed-width fields end in long runs of spaces: step over them in words.
    while (end - begin >= 8 && eightBytesAt(end - 8) == eightSpaces)
        end -= 8;
    while (end != begin && end[-1] == ' ')
        --end;
    return {begin, static_cast<std::size_t>(end - begin)};
}

std::string trimmed(std::string_view text) { return std::string(trim(text)); }

namespace {

std::array<unsigned char, 256> makeUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<unsigned char>(c - 32);
    table[0x9A] = 0x8A;  // š Š
    table[0x9C] = 0x8C;  // œ Œ
    table[0x9E] = 0x8E;  // ž Ž
    table[0xFF] = 0x9F;  // ÿ Ÿ
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)   // ÷ has no upper case
            table[c] = static_cast<unsigned char>(c - 32);
    return table;
}

}  // namespace

const std::array<unsigned char, 256> upperCaseTable = makeUpperTable();

char upperCase(char c) { return static_cast<char>(upperCaseTable[static_cast<unsigned char>(c)]); }

std::string upperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upperCase(c);
    return out;
}

bool lessIgnoringCase(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Bytes that are equal are equal ignoring case too: skip them in words.
    while (i + 8 <= common && eightBytesAt(a.data() + i) == eightBytesAt(b.data() + i))
        i += 8;
    for (; i < common; ++i) {
        unsigned char x = upperCaseTable[static_cast<unsigned char>(a[i])];
        unsigned char y = upperCaseTable[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperCaseTable[static_cast<unsigned char>(a[i])] != upperCaseTable[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

}  // namespace velmora
