// The distribution record's text.

#include "tracking/DistributionRecord.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

const RecordSheet sheet{"Widget", "2.1", "Shareware", "12/01/99", "340", "15", "Shrinks widgets",
                        "http://w.example/widget.zip", "http://w.example/shot.gif"};

// Fits just those tests that pass this sheet unchanged with "Widget 2.1" and "12/5/1999", the
// texts in the title line. The unit "kb" is not part of the sheet's "340". The closing line end
// belongs to the last field, so the one that opens the sections makes a blank line.
const std::string header = "Distribution record for Widget 2.1 as of 12/5/1999\r\n"
                           "\r\nProgram Name:Widget"
                           "\r\nVersion:2.1"
                           "\r\nType:Shareware"
                           "\r\nRelease Date:12/01/99"
                           "\r\nSize:340kb"
                           "\r\nCost:15"
                           "\r\nShort Description:Shrinks widgets"
                           "\r\nDownload URL:http://w.example/widget.zip"
                           "\r\nScreen Shot URL:http://w.example/shot.gif\r\n";

// Builds the four sections in their fixed order. Each entry brings its own "\r\n" in front and
// none behind, so "" leaves a bare heading. That is why the later headings start with two line
// ends, one to finish the line before and one for the blank line, while the first needs one after
// header. Nothing follows the last entry.
std::string sectionsWith(const std::string& okW, const std::string& okM, const std::string& noW,
                         const std::string& noM)
{
    return "\r\nSuccessful website submissions: \r\n" + okW +
           "\r\n\r\nSuccessful email submissions: \r\n" + okM +
           "\r\n\r\nFailed / Passed Over website submissions: \r\n" + noW +
           "\r\n\r\nFailed / Passed Over email submissions: \r\n" + noM;
}

TEST(DistributionRecord, TwoWebSuccessesGiveTheWholeTextPieceByPiece)
{
    std::string history = "OK W 12/03/99: http://a.example/form \r\n"
                          "OK W 12/04/99: http://b.example/add\r\n";
    // Spelled out without sectionsWith, so the layout is also checked against plain text. The
    // space before the first line end in the history and those around the program name must be
    // gone.
    std::string expected = header + "\r\nSuccessful website submissions: \r\n"
                                    "\r\n12/03/99: http://a.example/form"
                                    "\r\n12/04/99: http://b.example/add"
                                    "\r\n\r\nSuccessful email submissions: \r\n"
                                    "\r\n\r\nFailed / Passed Over website submissions: \r\n"
                                    "\r\n\r\nFailed / Passed Over email submissions: \r\n";
    EXPECT_EQ(distributionRecord("  Widget 2.1 ", "12/5/1999", sheet, history), expected);
}

TEST(DistributionRecord, EmptyHistoryGivesFourEmptySections)
{
    EXPECT_EQ(distributionRecord("Widget 2.1", "12/5/1999", sheet, ""), header + sectionsWith("", "", "", ""));
}

TEST(DistributionRecord, SortsLinesIntoSectionsInFileOrderKeepingRepeats)
{
    // Both "NO M" lines name the same address and both must show, in the order of the history. The
    // first five characters, kind and space, are cut from each.
    std::string history = "NO M 12/01/99: a@x.example\r\n"
                          "OK W 12/02/99: http://a.example\r\n"
                          "NO W 12/03/99: http://b.example\r\n"
                          "OK M 12/04/99: b@x.example\r\n"
                          "NO M 12/05/99: a@x.example\r\n";
    EXPECT_EQ(distributionRecord("Widget 2.1", "12/5/1999", sheet, history),
              header + sectionsWith("\r\n12/02/99: http://a.example", "\r\n12/04/99: b@x.example",
                                    "\r\n12/03/99: http://b.example",
                                    "\r\n12/01/99: a@x.example\r\n12/05/99: a@x.example"));
}

struct ShownLine {
    const char* name;
    const char* line;
    const char* okW;  // what the web success section shows for it
};
void PrintTo(const ShownLine& c, std::ostream* os) { *os << c.name; }

class RecordLine : public ::testing::TestWithParam<ShownLine> {};

TEST_P(RecordLine, ShowsOnlyExactKindsLongerThanFive)
{
    const ShownLine& c = GetParam();
    // The other three sections are expected empty, so a line that lands in the wrong one fails as
    // well.
    EXPECT_EQ(distributionRecord("Widget 2.1", "12/5/1999", sheet, c.line),
              header + sectionsWith(c.okW, "", "", ""));
}

// What shows is the trimmed line from its sixth character on: "OK W x" gives "x", and "OK W
// 12/03/99: " loses its last space and gives "12/03/99:". "OK W " has nothing past the fifth
// character and adds no entry, not even an empty one. The kind is compared with its case and its
// list letter, so "ok w" and "OK  " belong to no section.
INSTANTIATE_TEST_SUITE_P(
    Lines, RecordLine,
    ::testing::Values(ShownLine{"noSiteShowsDateAndColon", "OK W 12/03/99: ", "\r\n12/03/99:"},
                      ShownLine{"leadingAndTrailingSpacesTrimmed", "   OK W 12/03/99: a   ", "\r\n12/03/99: a"},
                      ShownLine{"sixCharactersShowTheLastOne", "OK W x", "\r\nx"},
                      ShownLine{"fiveCharactersShowNothing", "OK W ", ""},
                      ShownLine{"lowerCaseKindShowsNowhere", "ok w 12/03/99: a", ""},
                      ShownLine{"noListLetterShowsNowhere", "OK  12/03/99: a", ""},
                      ShownLine{"lineWithoutLineEnd", "OK W 12/03/99: a", "\r\n12/03/99: a"}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines of every length up to past the long-line limit, of all four kinds,
// so that line ends, line end pieces and entry ends fall at every place in
// the blocks a long history is scanned and copied in, and the last entries
// end right at the end of the history.
struct LengthsCase {
    const char* name;
    std::string lineEnd;  // after each line; the very last line has none when lastEnded is false
    bool lastEnded;
};
void PrintTo(const LengthsCase& c, std::ostream* os) { *os << c.name; }

class RecordLineLengths : public ::testing::TestWithParam<LengthsCase> {};

TEST_P(RecordLineLengths, EveryLineShowsWholeInItsSection)
{
    const LengthsCase& c = GetParam();
    // The order has to match the parameters of sectionsWith, because the same index picks the kind
    // here and the expected text in shown.
    const char* kinds[] = {"OK W", "OK M", "NO W", "NO M"};
    std::string history;
    std::string shown[4];
    for (std::size_t length = 0; length <= 150; ++length) {
        // Steps through the kinds as 0, 3, 2, 1 and round again, so neighbouring lines go to
        // different sections. Length 150 gives 1050 % 4 = 2, which makes the last line a "NO W".
        std::size_t kind = (length * 7) % 4;
        std::string entry;
        // The first letter moves with the length: "b", "cd", "def". An entry that is cut short or
        // swapped with its neighbour therefore shows up in the comparison.
        for (std::size_t i = 0; i < length; ++i)
            entry += static_cast<char>('a' + (i + length) % 26);
        std::string line = std::string(kinds[kind]) + " " + entry;
        // Spaces around some lines, trimmed off again.
        if (length % 3 == 0)
            line = "  " + line + "   ";
        history += line;
        if (length != 150 || c.lastEnded)
            history += c.lineEnd;
        // Length 0 leaves just the kind, which must not show. Entries are joined with "\r\n" even
        // when the history itself uses a bare "\n".
        if (!entry.empty())
            shown[kind] += "\r\n" + entry;
    }
    EXPECT_EQ(distributionRecord("Widget 2.1", "12/5/1999", sheet, history),
              header + sectionsWith(shown[0], shown[1], shown[2], shown[3]));
}

INSTANTIATE_TEST_SUITE_P(LineEnds, RecordLineLengths,
                         ::testing::Values(LengthsCase{"crLf", "\r\n", true}, LengthsCase{"lf", "\n", true},
                                           LengthsCase{"crLfLastLineOpen", "\r\n", false},
                                           LengthsCase{"lfLastLineOpen", "\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DistributionRecord, SheetTextsAreShownAsTheyStand)
{
    RecordSheet defaults = sheet;
    // The unit is added whatever the field holds, hence "kbkb". The name keeps its spaces, unlike
    // the program argument, which is trimmed. The test searches for single lines because header
    // does not fit this changed sheet.
    defaults.kb = "kb";
    defaults.name = " Widget ";
    std::string text = distributionRecord("Widget 2.1", "d", defaults, "");
    EXPECT_NE(text.find("\r\nSize:kbkb\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nProgram Name: Widget \r\n"), std::string::npos);
}

}  // namespace
}  // namespace velmora::test
