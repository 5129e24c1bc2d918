// Fixed-width fields, where an appended record goes, line reading and the date stamp.

#include "storage/DateStamp.h"
#include "storage/FixedText.h"
#include "storage/LineFile.h"
#include "storage/PlainName.h"
#include "storage/RecordFile.h"
#include "storage/Text.h"

#include <gtest/gtest.h>

#include <random>

#include <vector>

namespace velmora {
namespace {

// Small storage helpers are checked one by one against literal results: fields inside a record
// buffer, append positions, line splitting, dates, trimming, upper-casing and file names. The
// tests share no state and can run in any order. Line splitting is covered twice, first by fixed
// examples of the reader and then by random texts that hold forEachLine to the same cuts.
TEST(FixedText, FillsWithSpacesAndCutsAtItsWidth)
{
    // The # filler shows writes outside the fields: the two cover bytes 0 to 9, so the last two
    // must survive.
    std::string record(12, '#');
    FixedText first{0, 5};
    FixedText second{5, 5};
    first.store(record, "abc");
    second.store(record, "abcdefg");
    EXPECT_EQ(record, std::string("abc  abcde##"));
    EXPECT_EQ(first.read(record), "abc  ");
}

TEST(Int16Field, IsLittleEndianAtAnOddOffset)
{
    std::string record(4, '\0');
    Int16Field field{1};
    field.store(record, -2);
    // -2 is 0xFFFE, stored low byte first at offsets 1 and 2, with the zero bytes around it
    // untouched. The explicit length is needed because the literal begins with a NUL.
    EXPECT_EQ(record, std::string("\0\xFE\xFF\0", 4));
    EXPECT_EQ(field.read(record), -2);
}

struct RecordCase {
    const char* name;
    std::uint64_t length;
    // The record number to write next, counted from 1.
    std::uint64_t append;
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class RecordArithmetic : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordArithmetic, AppendsAfterTheWholeRecordsRoundingHalfToEven)
{
    const RecordCase& c = GetParam();
    EXPECT_EQ(appendRecordNumber(c.length, 200), c.append);
}

// The number is length / 200 + 1 rounded to nearest, with halves going to the even side. So 300
// gives 2.5 and then 2, 500 gives 3.5 and then 4, and 700 gives 4.5 and then 4.
INSTANTIATE_TEST_SUITE_P(
    Lengths, RecordArithmetic,
    ::testing::Values(RecordCase{"empty", 0, 1}, RecordCase{"oneRecord", 200, 2},
                      RecordCase{"quarterPast", 250, 2}, RecordCase{"halfPastOneGoesToTwo", 300, 2},
                      RecordCase{"threeQuartersPast", 350, 3}, RecordCase{"fourHundredFifty", 450, 3},
                      RecordCase{"halfPastTwoGoesToFour", 500, 4}, RecordCase{"halfPastThreeGoesToFour", 700, 4}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> lines(std::string_view contents)
{
    std::vector<std::string> values;
    LineReader reader(contents);
    // The end is tested before each read, so empty contents give no lines at all, not one empty
    // line.
    while (!reader.atEnd())
        values.emplace_back(reader.next());
    return values;
}

TEST(LineReader, ReadsOneWholeValuePerLine)
{
    using V = std::vector<std::string>;
    // CRLF and a bare LF both end a line, while a lone CR is data. A terminator at the very end
    // adds no empty line after it. Commas, quotes, outer spaces and NUL bytes pass through
    // unchanged.
    EXPECT_EQ(lines("a\r\nb"), (V{"a", "b"}));
    EXPECT_EQ(lines("a\r\n"), (V{"a"}));
    EXPECT_EQ(lines("\r\n"), (V{""}));
    EXPECT_EQ(lines(""), V{});
    EXPECT_EQ(lines("a\r\n\r\nb\r\n"), (V{"a", "", "b"}));
    EXPECT_EQ(lines("  12 Main St, Suite 4, \"B\"\r\n"), (V{"  12 Main St, Suite 4, \"B\""}));
    EXPECT_EQ(lines("linux\nlines\n"), (V{"linux", "lines"}));
    EXPECT_EQ(lines("lone\rcarriage\r\n"), (V{"lone\rcarriage"}));
    EXPECT_EQ(lines(std::string("nul\0byte", 8)), (V{std::string("nul\0byte", 8)}));
}

// The walk over every line must cut exactly where the reader does.
TEST(ForEachLine, GivesTheLinesTheReaderGives)
{
    // The fixed seed gives the same texts on each run, so a reported round can be reproduced.
    std::mt19937 random(3);
    // LF appears twice, making it two draws in five, so empty lines and split CRLF pairs come up
    // often.
    const std::string alphabet = "a \r\n\n";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (unsigned n = random() % 80; n > 0; --n)
            text += alphabet[random() % alphabet.size()];
        std::vector<std::string> walked;
        forEachLine(text, [&walked](std::string_view line) { walked.emplace_back(line); });
        ASSERT_EQ(walked, lines(text)) << "round " << round;
    }
}

// The comma brings no quoting, which matches a reader that takes the whole line as one value.
TEST(LineValue, EndsWithCrLf) { EXPECT_EQ(lineValue("a,b"), "a,b\r\n"); }

TEST(DateStamp, IsMonthDayTwoDigitYear)
{
    // Month and day are padded to two digits and the year keeps its last two, so 2000 becomes 00.
    EXPECT_EQ(dateStamp({1999, 4, 17}, "/"), "04/17/99");
    EXPECT_EQ(dateStamp({2003, 1, 5}, "/"), "01/05/03");
    EXPECT_EQ(dateStamp({2000, 12, 31}, "/"), "12/31/00");
    EXPECT_EQ(dateStamp({2026, 12, 22}, "."), "12.22.26");
}

TEST(DateSeparator, IsTheOneCharacterOfANumericShortForm)
{
    // A separator is taken when the same single character stands between numeric parts; other
    // patterns fall back to a slash.
    EXPECT_EQ(dateSeparatorOf("M/d/yy"), "/");       // en_US
    EXPECT_EQ(dateSeparatorOf("dd.MM.yy"), ".");     // de_DE
    EXPECT_EQ(dateSeparatorOf("yyyy-MM-dd"), "-");   // sv_SE
    EXPECT_EQ(dateSeparatorOf("d MMM yyyy"), "/");   // C: the month is a name
    EXPECT_EQ(dateSeparatorOf("yyyy. MM. dd."), "/"); // two-character separator
    EXPECT_EQ(dateSeparatorOf("dd/MM-yy"), "/");     // mixed separators
    EXPECT_EQ(dateSeparatorOf(""), "/");
}

TEST(Trim, RemovesSpacesOnly)
{
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(trim("\ta\t"), "\ta\t");
    EXPECT_EQ(trim("    "), "");
}

TEST(UpperCase, FollowsWindows1252Letters)
{
    // The distance between cases varies: \xE9 drops by 0x20 to \xC9, \x9A by 0x10 to \x8A, and
    // \xFF by 0x60 to \x9F. Subtracting 0x20 throughout would get the last two wrong.
    EXPECT_EQ(upperCase("abc\xE9\xFF\x9A\xF7z"), "ABC\xC9\x9F\x8A\xF7Z");  // é ÿ š stay paired, ÷ stays
}

TEST(PlainName, RefusesNamesThatLeaveTheWorkingDirectory)
{
    // The explicit length 3 keeps the embedded NUL in the last name; without it the string would
    // be just "a".
    for (std::string bad : {std::string("a/b._PI"), std::string("/etc/passwd"), std::string("."),
                            std::string(".."), std::string(""), std::string("a\0b", 3)}) {
        EXPECT_FALSE(isPlainName(bad)) << bad;
        EXPECT_TRUE(plainNameRefusal(bad).has_value());
    }
    // Leading dots are accepted when more follows, as in "..hst", and a backslash is an ordinary
    // character in a POSIX name.
    for (std::string good : {"_._PI", "Zip Tool_2.1._PI", "..hst", "Widget 2.1.hst", "a\\b"})
        EXPECT_TRUE(isPlainName(good)) << good;
}

}  // namespace
}  // namespace velmora
