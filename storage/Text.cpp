#include "Text.h"

#include <algorithm>
#include <array>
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

const std::array<unsigned char, 256> upperTable = makeUpperTable();

}  // namespace

char upperCase(char c) { return static_cast<char>(upperTable[static_cast<unsigned char>(c)]); }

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
        unsigned char x = upperTable[static_cast<unsigned char>(a[i])];
        unsigned char y = upperTable[static_cast<unsigned char>(b[i])];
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
        if (upperTable[static_cast<unsigned char>(a[i])] != upperTable[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

namespace {

// How many leading bytes every text shares, ignoring case.
std::size_t sharedHead(const std::vector<std::string>& texts)
{
    std::size_t shared = texts.front().size();
    for (const std::string& text : texts) {
        std::size_t n = std::min(shared, text.size());
        std::size_t i = 0;
        while (i < n && upperTable[static_cast<unsigned char>(text[i])] ==
                            upperTable[static_cast<unsigned char>(texts.front()[i])])
            ++i;
        shared = i;
    }
    return shared;
}

// Eight upper-cased bytes from offset as one number that orders as they do;
// past the end counts as byte 0, which sorts a text before its longer kin.
std::uint64_t orderKey(std::string_view text, std::size_t offset)
{
    std::uint64_t key = 0;
    if (offset + 8 <= text.size()) {
        for (std::size_t i = offset; i < offset + 8; ++i)
            key = key << 8 | upperTable[static_cast<unsigned char>(text[i])];
        return key;
    }
    for (std::size_t i = offset; i < offset + 8; ++i)
        key = key << 8 | (i < text.size() ? upperTable[static_cast<unsigned char>(text[i])] : 0);
    return key;
}

}  // namespace

void sortIgnoringCase(std::vector<std::string>& texts)
{
    if (texts.size() < 2)
        return;
    // The sixteen bytes right after the shared head decide nearly every
    // comparison; sorting numbers made from them, with whole texts only to
    // break ties, keeps the sort off the texts themselves.
    const std::size_t head = sharedHead(texts);
    struct Keyed {
        std::uint64_t first;
        std::uint64_t second;
        std::size_t index;
    };
    std::vector<Keyed> order(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        order[i] = {orderKey(texts[i], head), orderKey(texts[i], head + 8), i};
    const std::size_t decided = head + 16;
    // The position breaks the last ties, which makes the plain sort stable.
    std::sort(order.begin(), order.end(), [&texts, decided](const Keyed& a, const Keyed& b) {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        // Equal ignoring case up to decided; a text that ends sooner is the other's head.
        std::string_view x = texts[a.index];
        std::string_view y = texts[b.index];
        if (x.size() <= decided || y.size() <= decided) {
            if (x.size() != y.size())
                return x.size() < y.size();
        } else if (lessIgnoringCase(x.substr(decided), y.substr(decided))) {
            return true;
        } else if (lessIgnoringCase(y.substr(decided), x.substr(decided))) {
            return false;
        }
        return a.index < b.index;
    });
    std::vector<std::string> sorted;
    sorted.reserve(texts.size());
    for (const Keyed& k : order)
        sorted.push_back(std::move(texts[k.index]));
    texts = std::move(sorted);
}

}  // namespace velmora
