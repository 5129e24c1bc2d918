// History file names and the bytes of a history line.

#include "tracking/HistoryLine.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Outer spaces go and the inner one stays, so "  Widget 2.1  " and "Widget 2.1" lead to the same
// history file. Two spellings of a program that differ in outer spaces therefore share one
// history.
TEST(HistoryFileName, IsTheTrimmedProgramWithItsSpaceKept)
{
    EXPECT_EQ(historyFileName("Widget 2.1"), "Widget 2.1.hst");
    EXPECT_EQ(historyFileName("  Widget 2.1  "), "Widget 2.1.hst");
}

struct LineCase {
    const char* name;
    std::string_view outcome;
    const char* venue;
    const char* site;
    const char* line;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class HistoryLineBytes : public ::testing::TestWithParam<LineCase> {};

TEST_P(HistoryLineBytes, ArePrefixThenSiteUnchanged)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(historyLine(c.outcome, c.venue, "12/03/99", c.site), c.line);
}

// A venue letter is written for "web" and "mail" exactly as spelled. With it the prefix "OK W
// 12/03/99: " is 15 characters; for an empty venue or "Web" the letter is left out but both spaces
// stay, giving 14. The site's own trailing space is kept.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HistoryLineBytes,
    ::testing::Values(
        LineCase{"successWeb", successOutcome, "web", "http://a.example/form ", "OK W 12/03/99: http://a.example/form "},
        LineCase{"successMail", successOutcome, "mail", "news@b.example ", "OK M 12/03/99: news@b.example "},
        LineCase{"failureWeb", failureOutcome, "web", "http://a.example/form ", "NO W 12/03/99: http://a.example/form "},
        LineCase{"failureMail", failureOutcome, "mail", "news@b.example ", "NO M 12/03/99: news@b.example "},
        LineCase{"emptySiteEndsWithColonSpace", successOutcome, "web", "", "OK W 12/03/99: "},
        LineCase{"emptyVenueHasNoLetter", failureOutcome, "", "", "NO  12/03/99: "},
        LineCase{"venueComparedWithCase", successOutcome, "Web", "x", "OK  12/03/99: x"}),
    [](const auto& info) { return std::string(info.param.name); });

// The prefix is 15 characters long, so index 15 is the address's first character. Code that cuts
// the address out by historyPrefixLength depends on this.
TEST(HistoryLineBytes, KeepTheAddressAtTheSixteenthCharacter)
{
    std::string line = historyLine(successOutcome, "mail", "01/05/03", "a@b.example");
    EXPECT_EQ(line.substr(historyPrefixLength), "a@b.example");
}

}  // namespace
}  // namespace velmora::test
