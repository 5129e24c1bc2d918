// A site list file read and changed as a whole: where a save lands, which
// records a delete keeps, and what a list that is not whole records reads as.

#include "EntryTexts.h"
#include "FailingFileSystem.h"
#include "TempDir.h"
#include "sites/SiteListFile.h"
#include "sites/SiteRecord.h"
#include "storage/PosixFileSystem.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Lists are built in memory as runs of 200-byte records, written to a temporary directory, then
// passed through saveSite, deleteSites or readSiteEntries. Saves and deletes are judged by the
// bytes left in the file, and reads by the entries returned. Record numbers count from 1, so
// record n starts at byte (n - 1) * 200. The parameterized tests take their input and expected
// result from the tables that follow them, so a new case is usually one more table row.
std::string rec(std::string_view tech, std::string_view nick = "") { return SiteRecord::encode(tech, nick); }

// Each address goes in as a C string and so ends at its first NUL. The pointers are read before
// the call returns, which is why a case may pass c_str() of a temporary.
std::string list(std::initializer_list<const char*> techs)
{
    std::string bytes;
    for (const char* tech : techs)
        bytes += rec(tech, "note");
    return bytes;
}

// A record written as by hand: text as given at the start of its address field.
std::string handRecord(std::string_view text)
{
    // This bypasses SiteRecord::encode so that leading spaces or stray text stay where they are
    // put. The replace keeps the record at 200 bytes as long as the text is no longer than that.
    std::string record(200, ' ');
    record.replace(0, text.size(), text);
    return record;
}

// A long list, with the given addresses at the given record numbers and
// filler elsewhere.
std::string longList(std::size_t records, std::initializer_list<std::pair<std::size_t, const char*>> placed)
{
    std::string bytes;
    // Counting from 1 lets the placed numbers be compared directly with a case's expected record.
    // With {2100, "far.example"} the match starts at byte 2099 * 200 = 419800.
    for (std::size_t n = 1; n <= records; ++n) {
        const char* tech = "filler.example";
        for (auto [at, placedTech] : placed)
            if (at == n)
                tech = placedTech;
        bytes += rec(tech, "note");
    }
    return bytes;
}

// The members depend on their order: disk takes its root from dir, and files is built on disk.
// Tests set up and inspect through dir, while the code under test goes through files.
class SiteListFile : public ::testing::Test {
protected:
    TempDir dir;
    PosixFileSystem disk{dir.path().string()};
    FailingFileSystem files{disk};
};

struct NumberCase {
    const char* name;
    std::size_t length;
    const char* key;
    // Counted from 1. An empty key in the case means add, any other key means edit.
    std::uint64_t record;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class SaveLandsAt : public SiteListFile, public ::testing::WithParamInterface<NumberCase> {};

// The filler never matches the key, so an edit here finds nothing.
TEST_P(SaveLandsAt, RecordNumberForTheListLength)
{
    const NumberCase& c = GetParam();
    std::string before(c.length, 'x');
    dir.write("web.lst", before);
    std::string record = rec("http://new.example", "fresh");
    ASSERT_TRUE(saveSite(files, "web.lst", c.key, record).ok());

    std::string after = dir.read("web.lst");
    std::size_t offset = (c.record - 1) * 200;
    // A save inside the old length must not shorten the file, and one past it must extend it. For
    // add500 the offset is 600, so the size becomes max(500, 800) = 800.
    ASSERT_EQ(after.size(), std::max<std::size_t>(c.length, offset + 200));
    EXPECT_EQ(after.substr(offset, 200), record);
    // The comparison stops at the shorter of offset and old length. In add500 that is byte 500,
    // which leaves bytes 500 to 599, between the old end and the new record, unchecked.
    EXPECT_EQ(after.substr(0, std::min(offset, c.length)), before.substr(0, std::min(offset, c.length)));
}

// Adding and editing without a match part ways at 500 bytes. An add rounds 500 / 200 + 1 = 3.5 to
// the even number 4, while an edit goes after the two whole records, at 3. At 300 bytes both give
// 2, since 2.5 rounds down to even.
INSTANTIATE_TEST_SUITE_P(
    Lengths, SaveLandsAt,
    ::testing::Values(NumberCase{"add0", 0, "", 1}, NumberCase{"add250", 250, "", 2},
                      NumberCase{"add300", 300, "", 2}, NumberCase{"add500", 500, "", 4},
                      NumberCase{"editNoMatch0", 0, "nomatch ", 1}, NumberCase{"editNoMatch250", 250, "nomatch ", 2},
                      NumberCase{"editNoMatch300", 300, "nomatch ", 2},
                      NumberCase{"editNoMatch500", 500, "nomatch ", 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct MatchCase {
    const char* name;
    std::string records;
    std::string key;
    std::uint64_t record;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class EditFinds : public SiteListFile, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(EditFinds, FirstRecordMatchingIgnoringCaseAndSpaces)
{
    const MatchCase& c = GetParam();
    dir.write("web.lst", c.records);
    std::string record = rec("replaced", "r");
    ASSERT_TRUE(saveSite(files, "web.lst", c.key, record).ok());

    std::string expected = c.records;
    // The start may equal the size, in which case this appends, as when no record matches. For
    // partialTailIsNotSearched it starts at 200 in 350 bytes, replaces the 150 that are there and
    // leaves 400.
    expected.replace((c.record - 1) * 200, 200, record);
    EXPECT_EQ(dir.read("web.lst"), expected);
}

// A match needs the whole trimmed address to be equal, letter case aside, and the lowest record
// number wins. Where nothing matches, the expected number is one past the whole records. The
// 101-byte key must not be cut to the 100-byte address, or it would overwrite record 1 instead of
// landing at 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditFinds,
    ::testing::Values(
        MatchCase{"caseDifferentDuplicatesOverwriteTheFirst", list({"x", "http://A.example", "http://a.example"}),
                  "http://a.example ", 2},
        MatchCase{"accentedLettersMatchTheirUpperCase", list({"x", "caf\xE9.example"}), "CAF\xC9.EXAMPLE ", 2},
        MatchCase{"accentsAreNotFolded", list({"cafe.example"}), "caf\xE9.example ", 2},
        MatchCase{"spacesAroundTheKeyDoNotCount", list({"a", "b"}), "   b   ", 2},
        MatchCase{"exactDuplicatesOverwriteTheFirst", list({"b", "b", "b"}), "b ", 1},
        MatchCase{"partialTailIsNotSearched", list({"a"}) + rec("b").substr(0, 150), "b ", 2},
        MatchCase{"matchFarIntoALongList", longList(2500, {{2100, "far.example"}}), "FAR.example", 2100},
        MatchCase{"firstOfTwoMatchesFarApart", longList(2500, {{1000, "twice"}, {2000, "twice"}}), "twice", 1000},
        MatchCase{"noMatchInALongListGoesAfterIt", longList(2500, {}), "nowhere", 2501},
        // A field that does not start with its text, as a hand-edited list may have.
        MatchCase{"spacesBeforeAnAddressInTheFileDoNotCount", list({"x"}) + handRecord("   B.example"),
                  "b.example", 2},
        MatchCase{"aLongerAddressIsNotAMatch", list({"b.example/more", "b.example"}), "b.example", 2},
        MatchCase{"aShorterAddressIsNotAMatch", list({"b.exampl", "b.example"}), "b.example", 2},
        MatchCase{"sameEndsDifferentMiddleIsNotAMatch", list({"a.example", "b.example"}), "b.example", 2},
        MatchCase{"anAddressFillingItsWholeField", list({"x", std::string(100, 'f').c_str()}),
                  std::string(100, 'F'), 2},
        MatchCase{"aKeyLongerThanTheFieldMatchesNothing", list({std::string(100, 'f').c_str()}),
                  std::string(101, 'f'), 2},
        MatchCase{"textPastTheAddressInItsFieldIsNotAMatch", handRecord("b.example  x") + list({"b.example"}),
                  "b.example", 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeleteCase {
    const char* name;
    std::string records;
    std::string key;
    // The complete file contents expected afterwards, so order and notes are checked as well as
    // which addresses survive.
    std::string kept;
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteKeeps : public SiteListFile, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteKeeps, EveryRecordWhoseTrimmedAddressDiffersExactly)
{
    const DeleteCase& c = GetParam();
    dir.write("web.lst", c.records);
    ASSERT_TRUE(deleteSites(files, "web.lst", "web.tmp", c.key).ok());
    EXPECT_EQ(dir.read("web.lst"), c.kept);
    // The working file must be gone after a successful delete, even when no record matched.
    EXPECT_FALSE(dir.exists("web.tmp"));
}

// Unlike an edit, a delete respects letter case and removes all duplicates, yet it still ignores
// the space after the key. The \xB0 literal is split before "cd" because c and d are hex digits
// and would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Keys, DeleteKeeps,
    ::testing::Values(
        DeleteCase{"allDuplicates", list({"d", "a", "d", "b", "d"}), "d ", list({"a", "b"})},
        DeleteCase{"letterCaseCounts", list({"Site", "site", "SITE"}), "site ", list({"Site", "SITE"})},
        DeleteCase{"emptyKeyRemovesBlankAddresses", list({"", "a", ""}) + rec("", ""), "", list({"a"})},
        DeleteCase{"keyCutAtAnEmbeddedSeparator", list({"ab", "ab\xB0" "cd"}), "ab", list({"ab\xB0" "cd"})},
        DeleteCase{"noMatchKeepsAll", list({"a", "b"}), "c ", list({"a", "b"})},
        DeleteCase{"partialTailIsDropped", list({"a", "b"}) + std::string(50, 'z'), "a ", list({"b"})},
        DeleteCase{"lastRecordLeavesAnEmptyList", list({"a"}), "a ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SiteListFile, DeleteEmptiesATemporaryFileLeftBehind)
{
    dir.write("mail.lst", list({"a", "b"}));
    // The leftover is 604 bytes and the result 200, so writing over it without emptying it first
    // would leave old records behind the kept one.
    dir.write("mail.tmp", list({"old", "old", "old"}) + "junk");
    ASSERT_TRUE(deleteSites(files, "mail.lst", siteTempFileName("mail"), "a ").ok());
    EXPECT_EQ(dir.read("mail.lst"), list({"b"}));
    EXPECT_FALSE(dir.exists("mail.tmp"));
}

TEST_F(SiteListFile, EntriesAreTheWholeRecordsInFileOrder)
{
    // Two whole records and 50 stray bytes: the tail must not become a third entry.
    dir.write("web.lst", rec(" b ", " two ") + rec("a") + std::string(50, 'q'));
    auto entries = readSiteEntries(files, "web.lst");
    ASSERT_TRUE(entries.ok());
    // An entry is the trimmed address, the \xB0 separator with a space on both sides, then the
    // trimmed nickname. With no nickname the separator and its spaces remain.
    EXPECT_EQ(entryStrings(*entries), (std::vector<std::string>{"b \xB0 two", "a \xB0 "}));
}

TEST_F(SiteListFile, AMissingListIsCreatedEmpty)
{
    // Nothing is written beforehand, so an absent list has to count as success with no entries,
    // not as an error.
    auto entries = readSiteEntries(files, "mail.lst");
    ASSERT_TRUE(entries.ok());
    EXPECT_TRUE(entries->empty());
    EXPECT_EQ(dir.read("mail.lst"), "");
}

}  // namespace
}  // namespace velmora::test
