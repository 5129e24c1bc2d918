// Windows-1252 and UTF-8 without a toolkit: every byte both ways, the
// characters without a Windows-1252 form, and which bytes are not UTF-8.

#include "storage/Windows1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

struct ByteCase {
    unsigned char byte;
    std::string utf8;
};

// Both ends of the printable range, each of 0x80-0x9F that differs from
// Latin-1 at its edges, and the five undefined bytes, which stay C1 controls.
const ByteCase byteCases[] = {
    {0x00, std::string(1, '\0')}, {'A', "A"},          {0x7F, "\x7F"},
    {0x80, "\u20AC"},             {0x81, "\u0081"},     {0x82, "\u201A"},
    {0x8A, "\u0160"},             {0x8D, "\u008D"},     {0x8E, "\u017D"},
    {0x8F, "\u008F"},             {0x90, "\u0090"},     {0x91, "\u2018"},
    {0x99, "\u2122"},             {0x9D, "\u009D"},     {0x9F, "\u0178"},
    {0xA0, "\u00A0"},             {0xE9, "\u00E9"},     {0xFF, "\u00FF"},
};

TEST(Windows1252, EveryByteBecomesItsCharacterAndBack)
{
    for (const ByteCase& c : byteCases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(utf8FromCp1252(byte), c.utf8);
        const Cp1252Text back = cp1252FromUtf8(c.utf8);
        EXPECT_EQ(back.bytes, byte);
        EXPECT_EQ(back.replaced, 0u);
    }
    // All 256 at once, as a field holds them.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(cp1252FromUtf8(utf8FromCp1252(all)).bytes, all);
}

TEST(Windows1252, CharactersWithoutAFormBecomeOneQuestionMarkEach)
{
    struct Case {
        std::string utf8;
        std::string bytes;
        std::size_t replaced;
    };
    const Case cases[] = {
        {"\u03A9 Omega", "? Omega", 1},
        {"\u0080\u0085\u009F", "???", 3},  // C1 controls the table has no byte for
        {"a\U0001F600b", "a?b", 1},        // four bytes, one character
        {"\u20AC\u2122\u00E9", "\x80\x99\xE9", 0},
        {"\xFF" "a", "?a", 1},             // not UTF-8 at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const Cp1252Text out = cp1252FromUtf8(c.utf8);
        EXPECT_EQ(out.bytes, c.bytes);
        EXPECT_EQ(out.replaced, c.replaced);
    }
}

TEST(Windows1252, FindsTheFirstByteThatIsNotUtf8)
{
    struct Case {
        std::string text;
        std::optional<std::size_t> at;
    };
    const Case cases[] = {
        {"plain", std::nullopt},
        {"\u00E9\u20AC\U0010FFFF", std::nullopt},
        {"ab\x80", 2},               // a continuation byte alone
        {"a\xC0\x80", 1},            // overlong NUL
        {"\xE0\x80\xAF", 0},         // overlong "/"
        {"ok\xED\xA0\x80", 2},       // a surrogate
        {"\xF4\x90\x80\x80", 0},     // past U+10FFFF
        {"\xE2\x82", 0},             // cut short
        {"\xE2\x82" "A", 0},         // cut short by another character
        {"\xFE", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(invalidUtf8At(c.text), c.at);
    }
    EXPECT_EQ(utf8Length("\u00E9t\u00E9 \U0001F600"), 5u);
}

}  // namespace
}  // namespace velmora
