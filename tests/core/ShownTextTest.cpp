// Which line of a text is its longest, as the text panel counts lines.

#include "app/ShownText.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct LongestCase {
    const char* name;
    std::string text;
    LongestLine longest;
};

void PrintTo(const LongestCase& c, std::ostream* os) { *os << c.name; }

// The parameter carries only the input and the expected result, so a new rule about line ends
// needs a new row and no new test body.
class Longest : public ::testing::TestWithParam<LongestCase> {};

TEST_P(Longest, IsFoundAmongTheLinesEndedByCrLf)
{
    const LongestLine found = longestLine(GetParam().text);
    EXPECT_EQ(found.number, GetParam().longest.number);
    EXPECT_EQ(found.length, GetParam().longest.length);
}

INSTANTIATE_TEST_SUITE_P(Texts, Longest,
                         ::testing::Values(LongestCase{"Empty", "", {0, 0}},
                                           LongestCase{"OneLineWithoutEnd", "abc", {1, 3}},
                                           LongestCase{"LastLineLongest", "ab\r\nabcd", {2, 4}},
                                           LongestCase{"FirstOfTwoEqual", "abc\r\nxyz\r\n", {1, 3}},
                                           LongestCase{"OnlyLineEnds", "\r\n\r\n", {1, 0}},
                                           LongestCase{"LoneLfAndCrStayInTheLine", "a\r\nb\nc\rd\r\ne", {2, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TooLongToShow, RefusesOnlyPastTheLimit)
{
    // The line end does not count towards the limit: a line of exactly longestShownLine characters
    // passes with its CR LF.
    EXPECT_FALSE(tooLongToShow("notes.txt", std::string(longestShownLine, 'x') + "\r\n").has_value());
    const auto refusal = tooLongToShow("notes.txt", "a\r\n" + std::string(longestShownLine + 1, 'x'));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, "\"notes.txt\" cannot be shown: its longest line, line 2, holds 1000001 characters, and "
                        "the text panel shows lines of up to 1000000 characters.\r\nNothing was changed.");
}

}  // namespace
}  // namespace velmora
