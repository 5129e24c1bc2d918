// The case-free order, comparisons and trim against their literal
// definitions.

#include "storage/Text.h"
#include "storage/TextOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace velmora {
namespace {

// Byte by byte, upper-cased, compared as unsigned bytes.
bool plainLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(upperCase(x)) < static_cast<unsigned char>(upperCase(y));
    });
}

std::vector<std::string> plainSorted(std::vector<std::string> texts)
{
    std::stable_sort(texts.begin(), texts.end(), plainLess);
    return texts;
}

std::vector<std::string> sortedIgnoringCase(std::vector<std::string> texts)
{
    sortIgnoringCase(texts);
    return texts;
}

// The same order reached through spans of one block, as the list panel's
// entries are sorted: equal texts end in the order of their offsets.
std::vector<std::string> sortedAsSpans(const std::vector<std::string>& texts)
{
    std::string block;
    std::vector<TextSpan> spans;
    for (const std::string& text : texts) {
        spans.push_back({static_cast<std::uint32_t>(block.size()), static_cast<std::uint32_t>(text.size())});
        block += text;
    }
    sortIgnoringCase(block, spans);
    std::vector<std::string> sorted;
    for (const TextSpan& span : spans)
        sorted.push_back(block.substr(span.offset, span.size));
    return sorted;
}

struct OrderCase {
    const char* name;
    std::vector<std::string> texts;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class SortIgnoringCase : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SortIgnoringCase, MatchesAStableSortByTheComparison)
{
    const auto& texts = GetParam().texts;
    EXPECT_EQ(sortedIgnoringCase(texts), plainSorted(texts));
    EXPECT_EQ(sortedAsSpans(texts), plainSorted(texts));
}

using namespace std::string_literals;

// A long list whose texts share a long head, but for one, away from the few
// the head is first guessed from, that leaves it early; and one that has the
// head in other letter case.
std::vector<std::string> oneTextLeavesTheHead()
{
    std::vector<std::string> texts;
    for (int i = 0; i < 64; ++i)
        texts.push_back("http://www.same" + std::to_string(i % 7));
    texts[1] = "http://www.Other";
    texts[2] = "HTTP://WWW.SAME2";
    return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortIgnoringCase,
    ::testing::Values(
        OrderCase{"SharedHeadDecidedByCaseFreeBytes",
                  {"http://www.B.com", "http://www.a.com", "HTTP://WWW.A.com", "http://www.ab"}},
        OrderCase{"EqualIgnoringCaseKeepTheirOrder", {"Zeta", "zeta", "alpha", "ZETA", "Alpha"}},
        OrderCase{"PrefixSortsBeforeLongerText", {"abc", "ab", "AB", "a", "abcdefghijklmnop", "abcdefghij"}},
        OrderCase{"NulBytesAreNotTheEnd", {"ab\0"s, "ab", "ab\0c"s, "ab\0\0"s, "ab\0\0\0\0\0\0\0\0\0x"s, "ab\0\0\0\0\0\0\0\0"s}},
        OrderCase{"AccentedLettersPairUp", {"\xE9t\xE9", "\xC9T\xC9", "ete", "\xFF", "\x9F", "\xF7"}},
        OrderCase{"HeadLongerThanAKey", {"same head that is long x2", "same head that is long X1", "same head that is long x"}},
        OrderCase{"EmptyTexts", {"", "b", "", "A", ""}},
        OrderCase{"AllTheSame", {"same", "same", "same"}},
        OrderCase{"OneTextLeavesTheHead", oneTextLeavesTheHead()}),
    [](const auto& info) { return std::string(info.param.name); });

struct RandomTexts {
    const char* name;
    std::string alphabet;
    unsigned longest;  // bytes after the optional shared head
    int textsPerRound = 500;
    int rounds = 20;
};
void PrintTo(const RandomTexts& c, std::ostream* os) { *os << c.name; }

class CaseFreeComparisonsRandom : public ::testing::TestWithParam<RandomTexts> {};

TEST_P(CaseFreeComparisonsRandom, AgreeWithThePlainDefinitions)
{
    std::mt19937 random(11);
    const std::string& alphabet = GetParam().alphabet;
    for (int round = 0; round < GetParam().rounds; ++round) {
        std::vector<std::string> texts;
        for (int i = 0; i < GetParam().textsPerRound; ++i) {
            std::string text = random() % 2 ? "http://www." : "";
            for (unsigned n = random() % GetParam().longest; n > 0; --n)
                text += alphabet[random() % alphabet.size()];
            texts.push_back(text);
        }
        const std::vector<std::string> expected = plainSorted(texts);
        ASSERT_EQ(sortedIgnoringCase(texts), expected) << "round " << round;
        ASSERT_EQ(sortedAsSpans(texts), expected) << "round " << round;
        for (std::size_t i = 1; i < texts.size(); ++i) {
            const std::string& a = texts[i - 1];
            const std::string& b = i % 7 ? texts[i] : upperCase(a);  // some pairs equal ignoring case
            ASSERT_EQ(equalIgnoringCase(a, b), upperCase(a) == upperCase(b)) << a << " / " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Alphabets, CaseFreeComparisonsRandom,
    ::testing::Values(
        RandomTexts{"FewLettersAccentsAndNul", "aAbB \xE9\xC9"s + '\0', 14},
        // The bytes on either side of the letters, where a case change
        // goes wrong first.
        RandomTexts{"LetterEdges", "`az{@AZ[~\x7F", 30},
        // Long texts of two letters, so most comparisons are decided late.
        RandomTexts{"LongTextsOfTwoLetters", "aB", 60},
        // Texts equal ignoring case but for their length.
        RandomTexts{"OneLetterInBothCases", "aA", 50},
        RandomTexts{"LongTextsWithAccents", "aA\xE9\xC9 ", 40},
        // Long lists with many texts equal ignoring case, whose order must
        // stay as it was.
        RandomTexts{"LongListOfShortTexts", "aAbBcC \xE9", 12, 40000, 2},
        RandomTexts{"LongListOfLetterEdges", "`az{@AZ[", 24, 30000, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrimAcrossRunsOfSpaces, RemovesExactlyTheOuterSpaces)
{
    for (std::size_t before = 0; before < 20; ++before)
        for (std::size_t after = 0; after < 20; ++after)
            for (std::string inner : {"", "x", "a b", "a        b"}) {
                std::string text = std::string(before, ' ') + inner + std::string(after, ' ');
                EXPECT_EQ(trim(text), inner) << before << " " << after << " [" << inner << "]";
            }
}

}  // namespace
}  // namespace velmora
