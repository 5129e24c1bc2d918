// The site entry text and its splitting back into address and comments.

#include "sites/SiteRecord.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

const std::string sep(1, siteSeparator);

TEST(SiteEntryText, IsTrimmedAddressSeparatorTrimmedComments)
{
    EXPECT_EQ(siteEntryText(SiteRecord::encode("  http://a.example ", " good ")), "http://a.example " + sep + " good");
    EXPECT_EQ(siteEntryText(SiteRecord::encode("a", "")), "a " + sep + " ");
    EXPECT_EQ(siteEntryText(SiteRecord::encode("", "c")), " " + sep + " c");
    EXPECT_EQ(siteEntryText(SiteRecord::encode("", "")), " " + sep + " ");
    EXPECT_EQ(SiteRecord::encode(std::string(120, 'x'), "").substr(0, 100), std::string(100, 'x'));
}

struct SplitCase {
    const char* name;
    std::string whole;
    std::string tech;
    std::string nick;
};

class SplitSite : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSite, GivesAddressPartAndTrimmedComments)
{
    const SplitCase& c = GetParam();
    std::string whole = c.whole, tech = "old", nick = "old";
    splitSiteEntry(whole, tech, nick);
    EXPECT_EQ(tech, c.tech);
    EXPECT_EQ(nick, c.nick);
}

std::string xs(std::size_t n) { return std::string(n, 'x'); }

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
    std::string whole = "  A " + sep + " C  ", tech, nick;
    splitSiteEntry(whole, tech, nick);
    EXPECT_EQ(whole, "A " + sep + " C");
}

}  // namespace
}  // namespace velmora
