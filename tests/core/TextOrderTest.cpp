// The list order and trimming are tuned for long lists; these check that the
// fast forms give exactly what the plain definitions give.

#include "storage/SpaceMap.h"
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

std::vector<std::string> fastSorted(std::vector<std::string> texts)
{
    sortIgnoringCase(texts);
    return texts;
}

struct OrderCase {
    const char* name;
    std::vector<std::string> texts;
};

class SortIgnoringCase : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SortIgnoringCase, MatchesAStableSortByTheComparison)
{
    const auto& texts = GetParam().texts;
    EXPECT_EQ(fastSorted(texts), plainSorted(texts));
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
        ASSERT_EQ(fastSorted(texts), expected) << "round " << round;
        TextList list(texts);
        sortIgnoringCase(list);
        ASSERT_EQ(list, expected) << "round " << round;
        // Sorted again once turned round, so that its texts lie in memory
        // against the order of the list.
        list.reorder([&list](auto take) {
            for (std::size_t i = list.size(); i-- > 0;)
                take(i);
        });
        sortIgnoringCase(list);
        ASSERT_EQ(list, plainSorted({expected.rbegin(), expected.rend()})) << "round " << round;
        for (std::size_t i = 1; i < texts.size(); ++i) {
            const std::string& a = texts[i - 1];
            const std::string& b = i % 7 ? texts[i] : upperCase(a);  // some pairs equal ignoring case
            ASSERT_EQ(lessIgnoringCase(a, b), plainLess(a, b)) << a << " / " << b;
            ASSERT_EQ(equalIgnoringCase(a, b), upperCase(a) == upperCase(b)) << a << " / " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Alphabets, CaseFreeComparisonsRandom,
    ::testing::Values(
        RandomTexts{"FewLettersAccentsAndNul", "aAbB \xE9\xC9"s + '\0', 14},
        // The bytes on either side of the letters, where a case change done
        // on several bytes at once would go wrong first.
        RandomTexts{"LetterEdges", "`az{@AZ[~\x7F", 30},
        // Texts far longer than the sort keys, so most ties go past them.
        RandomTexts{"LongTextsOfTwoLetters", "aB", 60},
        // Texts equal ignoring case but for their length: every key ties,
        // again and again past each.
        RandomTexts{"OneLetterInBothCases", "aA", 50},
        RandomTexts{"LongTextsWithAccents", "aA\xE9\xC9 ", 40},
        // Lists long enough to be split on two bytes at a time.
        RandomTexts{"LongListOfShortTexts", "aAbBcC \xE9", 12, 40000, 2},
        RandomTexts{"LongListOfLetterEdges", "`az{@AZ[", 24, 30000, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrimAcrossWordSizes, RemovesExactlyTheOuterSpaces)
{
    for (std::size_t before = 0; before < 20; ++before)
        for (std::size_t after = 0; after < 20; ++after)
            for (std::string inner : {"", "x", "a b", "a        b"}) {
                std::string text = std::string(before, ' ') + inner + std::string(after, ' ');
                EXPECT_EQ(trim(text), inner) << before << " " << after << " [" << inner << "]";
            }
}

TEST(SpaceMapOfARecord, TrimsEachFieldAsTrimDoes)
{
    std::mt19937 random(5);
    // Fields on and across the mask's 64-byte words.
    const std::pair<std::size_t, std::size_t> fields[] = {{0, 100}, {100, 100}, {0, 200}, {60, 10}, {63, 2}, {120, 8}, {199, 1}};
    for (int round = 0; round < 2000; ++round) {
        std::string block(200, ' ');
        // Mostly spaces, a few runs of text, sometimes none at all.
        for (unsigned runs = random() % 4; runs > 0; --runs) {
            const std::size_t at = random() % 200;
            for (std::size_t i = at; i < std::min<std::size_t>(200, at + random() % 30); ++i)
                block[i] = "ab \t"[random() % 4];
        }
        const SpaceMap<200> spaces(block.data());
        for (auto [offset, length] : fields) {
            const std::string_view field = std::string_view(block).substr(offset, length);
            const std::string_view got = spaces.trimmed(block.data(), offset, length);
            ASSERT_EQ(got, trim(field)) << "round " << round << " field " << offset << "+" << length;
            if (!got.empty()) {
                ASSERT_EQ(got.data(), trim(field).data()) << "round " << round;
            }
        }
    }
}

TEST(TextListCopiesAndMoves, KeepEveryTextWhole)
{
    TextList list;
    list.reserve(2, 4);
    for (int i = 0; i < 1000; ++i)  // far past the room reserved
        list.push_back({"text ", std::to_string(i)});
    TextList copy = list;
    TextList moved = std::move(list);
    EXPECT_TRUE(list.empty());
    list.push_back("after the move");
    copy.push_back("only in the copy");
    ASSERT_EQ(moved.size(), 1000u);
    ASSERT_EQ(copy.size(), 1001u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(moved[static_cast<std::size_t>(i)], "text " + std::to_string(i));
        ASSERT_EQ(copy[static_cast<std::size_t>(i)], "text " + std::to_string(i));
    }
    EXPECT_EQ(list, (std::vector<std::string>{"after the move"}));
}

}  // namespace
}  // namespace velmora
