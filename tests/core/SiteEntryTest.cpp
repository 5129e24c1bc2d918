// The site entry text and its splitting back into address and comments.

#include "EntryTexts.h"
#include "sites/SiteRecord.h"
#include "storage/Text.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::entryTextOf;

// A string rather than a character, so that the expected texts can be joined with +.
const std::string sep(1, siteSeparator);

TEST(SiteEntryText, IsTrimmedAddressSeparatorTrimmedComments)
{
    // The spaces beside the separator belong to the entry, not to the fields. They stay when a
    // field is empty, so two blank fields still give space, separator, space.
    EXPECT_EQ(entryTextOf(SiteRecord::encode("  http://a.example ", " good ")), "http://a.example " + sep + " good");
    EXPECT_EQ(entryTextOf(SiteRecord::encode("a", "")), "a " + sep + " ");
    EXPECT_EQ(entryTextOf(SiteRecord::encode("", "c")), " " + sep + " c");
    EXPECT_EQ(entryTextOf(SiteRecord::encode("", "")), " " + sep + " ");
    // 120 characters are cut to the 100 bytes of the address field.
    EXPECT_EQ(SiteRecord::encode(std::string(120, 'x'), "").substr(0, 100), std::string(100, 'x'));
}

// Records as other programs or a damaged disk may leave them: spaces before
// the texts, fields filled to the last byte, nothing but spaces, NUL bytes.
struct RawRecordCase {
    const char* name;
    std::string tech;  // the field's 100 bytes, padded with spaces here
    std::string nick;
    std::string entry;
};
void PrintTo(const RawRecordCase& c, std::ostream* os) { *os << c.name; }

class SiteEntryOfRawRecord : public ::testing::TestWithParam<RawRecordCase> {};

TEST_P(SiteEntryOfRawRecord, IsTrimmedAddressSeparatorTrimmedComments)
{
    const RawRecordCase& c = GetParam();
    // Pads to exactly 100 bytes, so the comments start at byte 100 of the record. The text must
    // not be longer than 100, or the unsigned subtraction wraps round.
    auto field = [](std::string text) { return text.append(100 - text.size(), ' '); };
    const std::string record = field(c.tech) + field(c.nick);
    EXPECT_EQ(entryTextOf(record), c.entry);
}

using namespace std::string_literals;

// Only spaces at the two ends of a field go. In the last case the s suffix keeps the NUL bytes in
// the literals: the address field is NUL, a, NUL and 97 spaces, and its trimmed form still has all
// three leading bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteEntryOfRawRecord,
    ::testing::Values(
        RawRecordCase{"LeadingSpacesInBothFields", "   http://a.example", "  good", "http://a.example " + sep + " good"},
        RawRecordCase{"BothFieldsFull", std::string(100, 'a'), std::string(100, 'b'),
                      std::string(100, 'a') + " " + sep + " " + std::string(100, 'b')},
        RawRecordCase{"OnlySpaces", "", "", " " + sep + " "},
        RawRecordCase{"SpacesInsideStay", "a  b", " c  d ", "a  b " + sep + " c  d"},
        RawRecordCase{"LastByteOfAFieldOnly", std::string(99, ' ') + "x", std::string(99, ' ') + "y", "x " + sep + " y"},
        RawRecordCase{"NulIsNotASpace", "\0a\0"s, "b\0"s, "\0a\0 "s + sep + " b\0"s}),
    [](const auto& info) { return std::string(info.param.name); });

// Fields from empty to full, and words far past their text after a run of
// spaces.
TEST(SiteEntriesOfAllLengths, AreTheTrimmedFieldsJoined)
{
    // Builds one 100-byte field: letters with a space at every index that leaves 3 when divided by
    // 5, and a z as the last byte of the text, so a non-empty text never ends in a space and its
    // trimmed length is size. A non-zero far puts a single w at that index.
    auto text = [](std::size_t size, std::size_t far) {
        std::string t(100, ' ');
        for (std::size_t i = 0; i < size; ++i)
            t[i] = i % 5 == 3 ? ' ' : static_cast<char>('a' + i % 26);
        if (size)
            t[size - 1] = 'z';
        if (far)
            t[far] = 'w';
        return t;
    };
    // Many of the sizes lie just below, on and just above a multiple of 16; 99 and 100 are the
    // last two lengths a field can have.
    const std::size_t sizes[] = {0, 1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 49, 63, 64, 65, 99, 100};
    const std::size_t fars[] = {0, 60, 84, 99};
    for (std::size_t techSize : sizes)
        for (std::size_t nickSize : sizes)
            for (std::size_t far : fars) {
                // The far word is left out when it would fall inside the text. With techSize 17
                // and far 84 the w lands at index 84 and the trimmed address is 85 bytes long;
                // with techSize 64 and far 60 the text stays as it is.
                const std::string tech = text(techSize, far > techSize ? far : 0);
                const std::string nick = text(nickSize, far > nickSize && far % 3 ? far : 0);
                ASSERT_EQ(entryTextOf(tech + nick), std::string(trim(tech)) + " " + sep + " " + std::string(trim(nick)))
                    << techSize << " " << nickSize << " " << far;
            }
}

struct SplitCase {
    const char* name;
    std::string whole;
    std::string tech;
    std::string nick;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitSite : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSite, GivesAddressPartAndTrimmedComments)
{
    const SplitCase& c = GetParam();
    // Both outputs start as "old", so a case that expects an empty part fails if the split leaves
    // that output untouched.
    std::string whole = c.whole, tech = "old", nick = "old";
    splitSiteEntry(whole, tech, nick);
    EXPECT_EQ(tech, c.tech);
    EXPECT_EQ(nick, c.nick);
}

std::string xs(std::size_t n) { return std::string(n, 'x'); }

// The split works on the trimmed text and looks for the first separator among its first 103
// characters. Without one there, the first 103 characters become the address, character 104 is
// dropped whatever it is, and the rest becomes the comments: in noSeparator110 the Y disappears
// and "abcdef" remains. The address part keeps the space before the separator, as in "A ", while
// the comments are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Entries, SplitSite,
    ::testing::Values(
        SplitCase{"addressAndComments", "A " + sep + " C", "A ", "C"},
        SplitCase{"emptyComment", "A " + sep + " ", "A ", ""},
        SplitCase{"emptyAddress", " " + sep + " C", "", "C"},
        SplitCase{"bothBlank", " " + sep + " ", "", ""},
        SplitCase{"emptyText", "", "", ""},
        SplitCase{"separatorAt103", xs(102) + sep + "  tail ", xs(102), "tail"},
        SplitCase{"separatorAt104IsNotFound", xs(103) + sep + "rest", xs(103), "rest"},
        SplitCase{"noSeparator110", xs(103) + "Y" + "abcdef", xs(103), "abcdef"},
        SplitCase{"noSeparator101", xs(101), xs(101), ""},
        SplitCase{"separatorInsideAddress", "ab" + sep + "cd " + sep + " note", "ab", "cd " + sep + " note"},
        SplitCase{"surroundingSpacesDoNotCount", "   A " + sep + " C   ", "A ", "C"},
        SplitCase{"allSubmittedEntry", "P 1.0 has been submitted to all available web sites!",
                  "P 1.0 has been submitted to all available web sites!", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitSiteWhole, IsReplacedByItsTrimmedForm)
{
    // The first argument is changed too: the caller's string loses its outer spaces, but the ones
    // around the separator stay.
    std::string whole = "  A " + sep + " C  ", tech, nick;
    splitSiteEntry(whole, tech, nick);
    EXPECT_EQ(whole, "A " + sep + " C");
}

}  // namespace
}  // namespace velmora
