// Which sites the distribution list offers, and proof that the one-pass fill
// agrees with reading the whole history once per site.

#include "EntryTexts.h"
#include "ForwardingFileSystem.h"
#include "TempDir.h"
#include "sites/SiteRecord.h"
#include "storage/LineFile.h"
#include "storage/PosixFileSystem.h"
#include "storage/Text.h"
#include "tracking/DistributionList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace velmora::test {
namespace {

std::string siteList(const std::vector<std::string>& addresses)
{
    std::string bytes;
    for (const std::string& address : addresses)
        bytes += SiteRecord::encode(address, "");
    return bytes;
}

std::string entryOf(const std::string& address) { return address + " \xB0 "; }

// One row of the matching table. The test compares whole vectors, so the order and the repeats in
// listed count.
struct MatchCase {
    const char* name;
    std::vector<std::string> sites;
    std::string history;
    std::vector<std::string> listed;  // addresses, in file order
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MatchCase.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

class MatchingRule : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchingRule, ListsExactlyTheUnrecordedSites)
{
    const MatchCase& c = GetParam();
    std::vector<std::string> expected;
    for (const std::string& address : c.listed)
        expected.push_back(entryOf(address));
    EXPECT_EQ(entryStrings(distributionEntries(siteList(c.sites), c.history)), expected);
}

const std::string a = "http://a.example/submit";
const std::string b = "http://b.example/add";

// The address is what follows the first 15 characters of the trimmed line. "OK W 12/03/99: " is
// exactly 15 long; with nothing behind it, trimming leaves 14 and the line is short. A second
// space after the colon becomes part of the address and spoils the match. In the blank-site rows
// the address last read starts out empty, and a blank site is left out if a line is read while it
// still is: a short first line does that, a long one does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchingRule,
    ::testing::Values(
        MatchCase{"successLeavesSiteOut", {a, b}, "OK W 12/03/99: " + a + "\r\n", {b}},
        MatchCase{"failureFromOtherListLeavesSiteOut", {a, b}, "NO M 12/03/99: " + b + "\r\n", {a}},
        MatchCase{"trailingSpacesDoNotMatter", {a, b}, "OK W 12/03/99: " + a + "   \r\n", {b}},
        MatchCase{"leadingSpacesDoNotMatter", {a, b}, "  OK W 12/03/99: " + a + "\r\n", {b}},
        MatchCase{"caseDifferenceDoesNotMatch", {a}, "OK W 12/03/99: HTTP://a.example/submit\r\n", {a}},
        MatchCase{"extraSpaceAfterColonDoesNotMatch", {a}, "OK W 12/03/99:  " + a + "\r\n", {a}},
        MatchCase{"prefixIsNotExamined", {a}, "xxxxxxxxxxxxxxx" + a, {}},
        MatchCase{"shortLinesMarkNoAddressedSite", {a, b}, "OK W 12/03/99: \r\nNO  12/03/99:\r\n\r\n", {a, b}},
        MatchCase{"duplicatesLeftOutTogether", {a, b, a}, "OK W 12/03/99: " + a + "\r\n", {b}},
        MatchCase{"duplicatesListedTogether", {a, a}, "OK W 12/03/99: " + b + "\r\n", {a, a}},
        MatchCase{"emptyHistoryListsEverySiteBlankIncluded", {"", a}, "", {"", a}},
        MatchCase{"blankFirstSiteWithShortFirstLine", {"", a}, "OK W 12/03/99: \r\nOK W 12/03/99: " + b, {a}},
        MatchCase{"blankFirstSiteWithLongFirstLine", {"", a}, "OK W 12/03/99: " + b + "\r\nOK W 12/03/99: ", {"", a}},
        MatchCase{"blankLaterSiteWhenNoLineIsLong", {a, ""}, "OK W 12/03/99: \r\nOK W 12/04/99: ", {a}},
        MatchCase{"blankLaterSiteOnceAnyLineIsLong", {a, ""}, "OK W 12/03/99: \r\nOK W 12/04/99: " + b, {a, ""}},
        MatchCase{"emptyLineCountsAsShort", {""}, "\r\n", {}},
        MatchCase{"emptySiteList", {}, "OK W 12/03/99: " + a, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DistributionList, EntryTextsCarryTheComments)
{
    std::string list = SiteRecord::encode(a, "  needs login ") + SiteRecord::encode(b, "");
    EXPECT_EQ(entryStrings(distributionEntries(list, "")),
              (std::vector<std::string>{a + " \xB0 needs login", b + " \xB0 "}));
}

TEST(DistributionList, PartialRecordAtTheEndIsNotRead)
{
    std::string list = SiteRecord::encode(a, "") + std::string(50, 'x');
    EXPECT_EQ(entryStrings(distributionEntries(list, "")), (std::vector<std::string>{entryOf(a)}));
}

// Addresses of every length a field holds, each a prefix of the next: a
// site is left out only by a line with all of its bytes, not by one that
// differs in a single byte anywhere, nor by its recorded neighbours.
TEST(DistributionList, AddressesOfEveryLengthMatchOnlyWhole)
{
    std::string base;
    // The pattern starts "a1\xA2", so bytes that are negative where char is signed get compared
    // too. No position holds a space, so trimming cannot make two prefixes equal.
    for (int i = 0; i < 100; ++i)
        base += static_cast<char>(i % 3 == 0 ? 'a' + i % 26 : i % 3 == 1 ? '0' + i % 10 : 0xA0 + i);
    std::vector<std::string> sites;
    std::string history;
    std::vector<std::string> expected;
    // Even lengths are recorded whole and must vanish. Odd lengths must stay listed although the
    // history holds the prefix one byte longer and, from length 3 on, the one shorter.
    for (std::size_t size = 1; size <= base.size(); ++size) {
        const std::string address = base.substr(0, size);
        sites.push_back(address);
        if (size % 2 == 0) {
            history += "OK W 12/03/99: " + address + "\r\n";
            continue;
        }
        expected.push_back(entryOf(address));
        // One line for each byte position, 2500 over the odd lengths 1 to 99. None equals another
        // site, since each site has a length of its own.
        for (std::size_t at = 0; at < size; ++at) {
            std::string nearMiss = address;
            nearMiss[at] = static_cast<char>(nearMiss[at] ^ 1);
            history += "NO W 12/03/99: " + nearMiss + "\r\n";
        }
    }
    history += "OK W 12/03/99: " + base + "x";  // longer than any field, last line without a line end
    EXPECT_EQ(entryStrings(distributionEntries(siteList(sites), history)), expected);
}

TEST(DistributionList, AllSubmittedEntryUsesTheProgramUntrimmed)
{
    EXPECT_EQ(allSubmittedEntry("P 1.0", "web"), "P 1.0 has been submitted to all available web sites!");
    EXPECT_EQ(allSubmittedEntry(" P 1.0", "mail"), " P 1.0 has been submitted to all available mail sites!");
}

// ---- Differential test against the per-site algorithm ----

// The fill as first designed: the whole history is read once for every site,
// and the tail (the address of the last long line read) carries over from one
// site to the next.
std::vector<std::string> perSiteFill(std::string_view siteFile, std::string_view history)
{
    std::vector<std::string> entries;
    // Starts empty and, once a long line is read, is never empty again, as such a line leaves at
    // least one character. The carry-over affects blank sites alone: a carried address is met
    // again in the next site's own pass.
    std::string tail;
    // A fraction stands for a partial record: 250 bytes give 1.25, so n stops at 1 and substr
    // stays within the file.
    const double recordCount = static_cast<double>(siteFile.size()) / 200.0;
    for (std::uint64_t n = 1; static_cast<double>(n) <= recordCount; ++n) {
        std::string record(siteFile.substr((n - 1) * 200, 200));
        bool recorded = false;
        LineReader lines(history);
        while (!lines.atEnd()) {
            // Trimming has to come before the length test, or spaces behind an empty address could
            // push the line past 15 and give a tail of spaces.
            std::string line = trimmed(lines.next());
            if (line.size() > 15)
                tail = line.substr(15);
            // Runs after short lines too, and a match does not end the loop, since later lines
            // still set the tail. With two blank sites and a short line before a long one, the
            // first site matches the empty tail and is left out; the second starts with the long
            // line's address and is listed. Stopping at the match would leave out both.
            if (trimmed(record.substr(0, 100)) == tail)
                recorded = true;
        }
        if (!recorded)
            entries.push_back(entryTextOf(record));
    }
    return entries;
}

// Draws site lists and histories from one engine. Each draw moves random_ on, so adding or
// removing one changes the data that follows. Sites and history lines share one small address
// pool, which makes matches frequent.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    std::size_t below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
    bool oneIn(std::size_t n) { return below(n) == 0; }
    std::string spaces() { return std::string(oneIn(3) ? below(3) + 1 : 0, ' '); }

    std::string address()
    {
        static const std::vector<std::string> pool = {
            "", "", "a", "http://a.example/submit", "HTTP://A.EXAMPLE/SUBMIT", "news@b.example",
            "x y", " http://a.example/submit", std::string(100, 'z'), "deg\xB0ree"};
        return pool[below(pool.size())];
    }

    // A raw record: fields not always trimmed, as a hand-edited list may hold.
    std::string record()
    {
        std::string bytes(200, ' ');
        std::string tech = spaces() + address() + spaces();
        // Both lengths are capped at 100, so the record keeps its 200 bytes. Padding can push an
        // address out of the field: two spaces before the 100 z leave 98 of them.
        bytes.replace(0, std::min<std::size_t>(tech.size(), 100), tech.substr(0, 100));
        if (oneIn(4))
            bytes.replace(100, 8, "comments");
        return bytes;
    }

    std::string historyLine()
    {
        static const std::vector<std::string> prefixes = {"OK W 12/03/99: ", "NO M 01/05/03: ", "OK M 12/31/00: ",
                                                          "OK  12/03/99: "};
        switch (below(6)) {
        case 0: return std::string(below(16), 'q');                       // short, possibly empty
        case 1: return spaces() + prefixes[below(2)] + spaces();          // no site picked
        // After a 15-character prefix the extra space becomes part of the address and spoils the
        // match; after the 14-character one it fills the gap and the address lines up.
        case 2: return prefixes[below(prefixes.size())] + " " + address();  // extra space
        default: return spaces() + prefixes[below(prefixes.size())] + address() + spaces();
        }
    }

    std::string history()
    {
        std::string text;
        std::size_t lines = below(7);
        for (std::size_t i = 0; i < lines; ++i) {
            text += historyLine();
            text += oneIn(8) ? "\n" : "\r\n";
        }
        if (!text.empty() && oneIn(4))
            text.resize(text.size() - (text.back() == '\n' && text[text.size() - 2] == '\r' ? 2 : 1));
        return text;
    }

    std::string siteFile()
    {
        std::string bytes;
        std::size_t records = below(6);
        for (std::size_t i = 0; i < records; ++i)
            bytes += record();
        // Adds 1 to 199 bytes, never enough for another whole record.
        if (oneIn(6))
            bytes += std::string(below(199) + 1, 'p');
        return bytes;
    }

private:
    std::mt19937 random_;
};

// The history file is read in pieces of 64 KiB: lines that run across a
// piece's end, a line longer than a piece, and a CR LF split between two
// pieces must count as the same lines as the contents taken whole.
struct PiecesCase {
    const char* name;
    std::string history;
};
void PrintTo(const PiecesCase& c, std::ostream* out) { *out << c.name; }

class HistoryReadInPieces : public ::testing::TestWithParam<PiecesCase> {};

constexpr std::size_t piece = 1 << 16;

// Lines of the given length, line end included, recording sites 0, 1, 2, ...
std::string linesOf(std::size_t length, std::size_t bytes)
{
    std::string text;
    for (int n = 0; text.size() < bytes; ++n) {
        std::string line = "OK W 12/03/99: http://site" + std::to_string(n) + ".example/";
        line.resize(length - 2, 'x');
        text += line + "\r\n";
    }
    return text;
}

TEST_P(HistoryReadInPieces, ListsWhatTheWholeHistoryLists)
{
    const std::string& history = GetParam().history;
    // The address of every line, each also once with a byte more, which no
    // line records; and a blank one.
    std::vector<std::string> addresses{""};
    forEachLine(history, [&addresses](std::string_view line) {
        const std::string address(trim(line).substr(std::min<std::size_t>(trim(line).size(), 15)));
        addresses.push_back(address);
        addresses.push_back(address + "z");
    });
    const std::string sites = siteList(addresses);
    TempDir dir;
    dir.write("Widget 1.0.hst", history);
    PosixFileSystem files(dir.path().string());
    UnrecordedSites read;
    ASSERT_TRUE(read.readHistory(files, "Widget 1.0.hst").ok());
    SiteEntries listed;
    for (std::size_t n = 0; n < addresses.size(); ++n) {
        const std::string_view record = std::string_view(sites).substr(n * SiteRecord::length, SiteRecord::length);
        if (read.lists(record, n))
            listed.addSite(record);
    }
    EXPECT_EQ(entryStrings(listed), entryStrings(distributionEntries(sites, history)));
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, HistoryReadInPieces,
    ::testing::Values(
        PiecesCase{"linesRunAcrossEveryPieceEnd", linesOf(97, 5 * piece)},
        // One line of 65 bytes, then 1,023 of 64: the 1,024th line's CR is
        // the first piece's last byte.
        PiecesCase{"crAndLfInTwoPieces", linesOf(65, 1) + linesOf(64, 1023 * 64) + linesOf(64, piece)},
        PiecesCase{"lineEndsExactlyAtAPieceEnd", linesOf(64, piece) + linesOf(80, piece)},
        PiecesCase{"lineLongerThanAPiece", linesOf(90, piece / 2) + "OK W 12/03/99: " + std::string(3 * piece, 'y') +
                                               "\r\n" + linesOf(90, piece)},
        PiecesCase{"lastLineWithoutItsEndInALaterPiece", linesOf(61, 2 * piece) + "OK W 12/03/99: http://site0.example/"},
        PiecesCase{"shortFirstLineThenLongOnes", "NO W 12/03/99:\n" + linesOf(70, 2 * piece)},
        PiecesCase{"onlyShortLinesOverSeveralPieces", [] {
                       std::string text;
                       while (text.size() < 3 * piece)
                           text += "OK W 12/03/99: \r\n";
                       return text;
                   }()},
        PiecesCase{"empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A history that grows while it is read, as another window records an
// outcome, is read as far as it was long when opened: what was added shows
// at the next reading.
class GrowingHistory final : public ForwardingFileSystem {
public:
    GrowingHistory(FileSystem& disk, const TempDir& dir, std::string added)
        : ForwardingFileSystem(disk), dir_(dir), added_(std::move(added)) {}
    Result<std::size_t> readAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size) override
    {
        if (!added_.empty()) {
            dir_.write("Widget 1.0.hst", dir_.read("Widget 1.0.hst") + added_);
            added_.clear();
        }
        return ForwardingFileSystem::readAt(file, offset, buffer, size);
    }

private:
    const TempDir& dir_;
    std::string added_;
};

TEST(HistoryReadInPieces, StopsAtTheSizeItHadWhenOpened)
{
    const std::string before = linesOf(70, 2 * piece + 100);
    const std::string added = "OK W 12/03/99: http://added.example/\r\n" + linesOf(90, piece);
    TempDir dir;
    dir.write("Widget 1.0.hst", before);
    PosixFileSystem disk(dir.path().string());
    GrowingHistory files(disk, dir, added);
    UnrecordedSites read;
    ASSERT_TRUE(read.readHistory(files, "Widget 1.0.hst").ok());
    // The added site, and the site of the history's first line.
    const std::string first = before.substr(15, before.find('\r') - 15);
    const std::string sites = siteList({"http://added.example/", first});
    SiteEntries listed;
    for (std::size_t n = 0; n < 2; ++n) {
        const std::string_view record = std::string_view(sites).substr(n * SiteRecord::length, SiteRecord::length);
        if (read.lists(record, n))
            listed.addSite(record);
    }
    EXPECT_EQ(entryStrings(listed), (std::vector<std::string>{entryOf("http://added.example/")}));
}

TEST(DistributionList, AgreesWithThePerSiteFillOnGeneratedLists)
{
    Generator generate(20260417);
    // How often each outcome came up, so the generator is known to reach them.
    int blankListed = 0, blankLeftOut = 0, addressedLeftOut = 0;
    for (int i = 0; i < 5000; ++i) {
        std::string sites = generate.siteFile();
        std::string history = generate.history();
        std::vector<std::string> expected = perSiteFill(sites, history);
        ASSERT_EQ(entryStrings(distributionEntries(sites, history)), expected) << "case " << i << "\nhistory:\n" << history;
        int blanks = 0, listedBlanks = 0;
        for (std::size_t n = 0; n < sites.size() / 200; ++n)
            blanks += trim(SiteRecord::tech.read(std::string_view(sites).substr(n * 200, 200))).empty();
        for (const std::string& entry : expected)
            listedBlanks += entry.starts_with(" \xB0");
        int records = static_cast<int>(sites.size() / 200);
        int listed = static_cast<int>(expected.size());
        // With 5 records, 2 of them blank, and 3 entries, 1 of them blank, each total grows by 1;
        // the last one is (5 - 2) - (3 - 1).
        blankListed += listedBlanks;
        blankLeftOut += blanks - listedBlanks;
        addressedLeftOut += (records - blanks) - (listed - listedBlanks);
    }
    // Agreement would also hold if no site were ever left out, so these floors catch a change to
    // Generator that makes an outcome rare.
    EXPECT_GT(blankListed, 100);
    EXPECT_GT(blankLeftOut, 100);
    EXPECT_GT(addressedLeftOut, 100);
}

}  // namespace
}  // namespace velmora::test
