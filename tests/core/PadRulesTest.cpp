// What check holds each element to: the PAD 4.0 rule that download sites
// check, with a value that passes and one that fails for every rule, each
// failure one line naming the element, its value and the rule.

#include "CaseName.h"
#include "pad/PadCheck.h"
#include "pad/PadFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::test {
namespace {

using namespace pad::path;

// A file's values that every rule takes.
pad::PadValues passing()
{
    // These values must break no rule, since PadRule puts one value at a time into a copy and
    // takes any line that appears as that value's doing. The release date is in March, which has
    // 31 days, so the day "31" in the table below can pass beside it.
    return {
        {std::string(CompanyName), "Northwind Utilities"},
        {std::string(Address1), "12 Harbour Road"},
        {std::string(Address2), ""},
        {std::string(City), "Portsmouth"},
        {std::string(State), "Hampshire"},
        {std::string(Zip), "PO1 2AB"},
        {std::string(Country), "United Kingdom"},
        {std::string(WebSite), "https://northwind.example"},
        {std::string(AuthorFirstName), "Mara"},
        {std::string(AuthorLastName), "Lindqvist"},
        {std::string(AuthorEmail), "mara@northwind.example"},
        {std::string(ContactFirstName), "Mara"},
        {std::string(ContactLastName), "Lindqvist"},
        {std::string(ContactEmail), "mara@northwind.example"},
        {std::string(SalesEmail), "sales@northwind.example"},
        {std::string(SupportEmail), "help@northwind.example"},
        {std::string(GeneralEmail), "info@northwind.example"},
        {std::string(SalesPhone), ""},
        {std::string(GeneralPhone), "+44 23 9200 0000"},
        {std::string(ProgramName), "Zip Tool"},
        {std::string(ProgramVersion), "2.1"},
        {std::string(ReleaseMonth), "03"},
        {std::string(ReleaseDay), "12"},
        {std::string(ReleaseYear), "2026"},
        {std::string(CostDollars), "19.95"},
        {std::string(ProgramType), "Shareware"},
        {std::string(ReleaseStatus), "Major Update"},
        {std::string(InstallSupport), "Install and Uninstall"},
        {std::string(OsSupport), "Linux"},
        {std::string(Category), "Utilities"},
        {std::string(SizeBytes), "4337152"},
        {std::string(SizeK), "4236"},
        {std::string(SizeMB), "4.14"},
        {std::string(Desc450), "Packs and unpacks archives."},
        {std::string(InfoUrl), "https://northwind.example/ziptool"},
        {std::string(PrimaryDownload), "https://northwind.example/ziptool.exe"},
    };
}

// One row of the table, which becomes one test: an element, values the check must accept, values
// it must report, and the wording of the report.
struct Rule {
    const char* name;
    // A view owns no text, so it must point at something that outlives the table, as the constants
    // of pad::path do.
    std::string_view path;
    std::vector<std::string> pass;
    // Where rule is empty, a value here must be ASCII and exactly one character over the limit,
    // because the test works out the allowed length as the value's size less one.
    std::vector<std::string> fail;
    std::string rule;  // after "<value>, but the PAD 4.0 rule is: "; empty for a length limit
};

// These texts are built at run time in the order they stand in, and picture, download and the
// table copy from them. Moving one below its first use would copy a string that is not built yet.
const std::string web = "http:// or https:// and 2 to 120 characters more";
const std::string email = "2 to 30 characters, \"@\", 2 to 63 characters, \".\" and 2 to 20 characters";
const std::string phone = "empty, or \"+\" or \"++\" and then 7 to 40 of digits, # * ( ) - / _ and spaces";
const std::string picture = web + ", ending in .gif, .jpg or .png";
const std::string download = "http://, https:// or ftp:// and 2 to 120 characters more";

// The values sit on both sides of a limit where the rule has one, as 40 and 41 characters for a
// company name. The country that passes is 38 letters and two accented ones: 40 characters but 42
// bytes in UTF-8, so a check that counted bytes would refuse it.
const Rule rules[] = {
    {"company name", CompanyName, {"NU", std::string(40, 'n')}, {"N", std::string(41, 'n')}, "2 to 40 characters"},
    {"address", Address1, {"", std::string(40, 'a')}, {std::string(41, 'a')}, ""},
    {"city", City, {"Ry", std::string(40, 'c')}, {"", "R"}, "2 to 40 characters"},
    {"country counted in characters", Country, {std::string(38, 'c') + "\u00E9\u00E9"}, {"U"}, "2 to 40 characters"},
    {"state", State, {"", std::string(30, 's')}, {std::string(31, 's')}, ""},
    {"postal code", Zip, {std::string(20, '9')}, {std::string(21, '9')}, ""},
    {"home page", WebSite, {"http://ab", "https://" + std::string(120, 'w')},
     {"northwind.example", "https://a", "https://" + std::string(121, 'w'), "ftp://northwind.example"}, web},
    {"information page", InfoUrl, {"https://northwind.example/ziptool"}, {"www.northwind.example"}, web},
    {"author's first name", AuthorFirstName, {"Jo", std::string(30, 'j')}, {"J", std::string(31, 'j')},
     "2 to 30 characters"},
    {"contact's last name", ContactLastName, {"Li"}, {"L"}, "2 to 30 characters"},
    {"e-mail", ContactEmail, {"jo@mail.northwind.example", "ab@cd.ef"},
     {"j@northwind.example", "jo@n.example", "jo@northwind.e", "jo northwind.example", "jo@@northwind.example",
      std::string(31, 'j') + "@northwind.example"},
     email},
    {"sales e-mail", SalesEmail, {"sales@northwind.example"}, {"sales"}, email},
    {"phone", GeneralPhone, {"", "++44 (23) 9200-0000", "+1 555 0100 #12", "5550100"}, {"555 01", "+44 23 9200 ext. 1", "+++44 23 9200 0000"},
     phone},
    {"fax", FaxPhone, {"*23/9200_0001"}, {"fax"}, phone},
    {"program name", ProgramName, {"Z", std::string(40, 'z')}, {std::string(41, 'z'), "Zip<Tool", "Zip\tTool"},
     "1 to 40 characters, without \"<\" or a tab"},
    {"version", ProgramVersion, {"2.1-beta_3", std::string(15, '9')}, {"2.1 beta", std::string(16, '9'), "2,1"},
     "1 to 15 of letters, digits, \"_\", \".\" and \"-\""},
    {"release month", ReleaseMonth, {"01", "12"}, {"1", "00", "13"}, "01 to 12"},
    {"release day", ReleaseDay, {"01", "31"}, {"5", "00", "32"}, "01 to 31"},
    {"release year", ReleaseYear, {"1900", "2199"}, {"26", "1899", "2200"}, "1900 to 2199"},
    {"cost", CostDollars, {"", "0", "19.95"}, {"19.9", "$19.95", "19,95", ".95"},
     "empty, or digits with an optional \".\" and two digits"},
    {"type", ProgramType, {"Freeware", "Data Only"}, {"Trialware", "shareware"},
     "one of Shareware, Freeware, Adware, Demo, Commercial, Data Only"},
    {"release status", ReleaseStatus, {"New Release", "Media Only"}, {"", "Final"},
     "one of Major Update, Minor Update, New Release, Beta, Alpha, Media Only"},
    {"install support", InstallSupport, {"No Install Support"}, {"Installer"},
     "one of Install and Uninstall, Install Only, No Install Support, Uninstall Only"},
    {"platforms", OsSupport, {"Win7 x32,Win7 x64,WinVista,WinVista x64,WinXP", "Linux Gnome,Mac OS X,Not Applicable"},
     {"Win7 x32,W", "Linux, Mac OS X", "Linux,", "Win 95-98"},
     "names from PAD's list of platforms, separated by commas (see velmora-pad(1))"},
    {"category", Category, {"", "Home/Hobby"}, {"Compression"},
     "empty, or one of Audio, Business, Development Tools, Education, Games, Graphics, Home/Hobby, Internet, "
     "Miscellaneous, Screen Savers, Utilities"},
    {"change notes", ChangeInfo, {std::string(300, 'c')}, {std::string(301, 'c')}, ""},
    {"system requirements", SystemRequirements, {std::string(100, 'r')}, {std::string(101, 'r')}, ""},
    {"size in bytes", SizeBytes, {"100", std::string(16, '9')}, {"99", "4.337.152", std::string(17, '9')},
     "3 to 16 digits"},
    {"size in K", SizeK, {"4.337.152", std::string(12, '9')}, {"1.2 MB", std::string(13, '9')},
     "1 to 12 of digits and \".\""},
    {"size in MB", SizeMB, {"4.14", "12345678"}, {"4,14", "123456789"}, "1 to 8 of digits and \".\""},
    {"expires", HasExpireInfo, {"Y", "N"}, {"", "y", "Yes"}, "Y or N"},
    {"expires after", ExpireBasedOn, {"", "Days", "Either/Or"}, {"Weeks"}, "empty, Days, Uses or Either/Or"},
    {"45 characters", Desc45, {std::string(45, 'd')}, {std::string(46, 'd')}, ""},
    {"2000 characters", Desc2000, {std::string(2000, 'd')}, {std::string(2001, 'd')}, ""},
    {"screenshot", ScreenshotUrl, {"https://northwind.example/shot.PNG", "http://ab.gif"},
     {"https://northwind.example/shot.bmp", "ftp://northwind.example/shot.png", ""}, picture},
    {"icon", IconUrl, {"https://northwind.example/icon.jpg"}, {"https://northwind.example/icon.ico"}, picture},
    {"PAD file's address", XmlFileUrl, {"https://northwind.example/pad.xml", "https://northwind.example/pad.php"},
     {"https://northwind.example/pad.txt"}, web + ", ending in .xml, .cgi, .php or .asp"},
    {"primary download", PrimaryDownload, {"ftp://ftp.northwind.example/zip.exe"}, {"northwind.example/zip.exe"},
     download},
    {"other downloads may be empty", AdditionalDownload2, {"", "https://mirror.example/zip.exe"},
     {"mirror.example/zip.exe"}, "empty, or " + download},
    {"distribution permissions", DistributionPermissions, {std::string(2000, 'p')}, {std::string(2001, 'p')}, ""},
    {"licence", Eula, {std::string(20000, 'l')}, {std::string(20001, 'l')}, ""},
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Rule.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Rule& rule, std::ostream* os) { *os << rule.name; }

class PadRule : public ::testing::TestWithParam<Rule> {};

// Runs the check and turns what it finds into the printed lines, in the order checkPad gives them.
// An empty result means the values break no rule.
std::vector<std::string> linesOf(const pad::PadValues& values)
{
    std::vector<std::string> lines;
    for (const pad::PadProblem& problem : pad::checkPad(values))
        lines.push_back(pad::problemLine(problem));
    return lines;
}

// Each row runs in two passes over one set of values: the accepted values must give no line, the
// refused ones exactly one.
TEST_P(PadRule, AValueThatFollowsTheRulePassesAndOneThatBreaksItIsOneLine)
{
    const Rule& rule = GetParam();
    // If the starting values already gave a line, nothing below could be blamed on the value under
    // test, so the test stops here.
    ASSERT_EQ(linesOf(passing()), std::vector<std::string>{});
    // One copy serves both loops. They write to the same path, so a value replaces the one before
    // it and the other elements stay as passing() has them.
    pad::PadValues values = passing();
    for (const std::string& value : rule.pass) {
        // The trace names the value that failed, cut to 60 characters because some rows use texts
        // of up to 20001.
        SCOPED_TRACE("passes: " + value.substr(0, 60));
        // For a path that passing() leaves out, such as FaxPhone or Eula, this adds the element.
        // The check then sees it as present, even when the value is empty.
        values[std::string(rule.path)] = value;
        EXPECT_EQ(linesOf(values), std::vector<std::string>{});
    }
    for (const std::string& value : rule.fail) {
        SCOPED_TRACE("fails: " + value.substr(0, 60));
        values[std::string(rule.path)] = value;
        const std::string start = pad::fullPath(rule.path) + ": ";
        // A value past 60 characters is shown cut, as the test below has it.
        const std::string shown = value.empty()      ? "empty"
                                  : value.size() > 60 ? "\"" + value.substr(0, 60) + "...\" (" +
                                                            std::to_string(value.size()) + " characters)"
                                                      : "\"" + value + "\"";
        // A row without rule text expects the length wording, which does not show the value. An
        // address of 41 letters gives "41 characters, more than the 40 allowed".
        const std::string message = !rule.rule.empty() ? shown + ", but the PAD 4.0 rule is: " + rule.rule
                                                       : std::to_string(value.size()) + " characters, more than the " +
                                                             std::to_string(value.size() - 1) + " allowed";
        // The whole list is compared, so a second line for the same value fails too. The day "32"
        // may be reported against its own rule but not once more as a day the month lacks.
        EXPECT_EQ(linesOf(values), std::vector<std::string>{start + message});
    }
}

// GoogleTest refuses test names that repeat or hold spaces or punctuation, so the row names pass
// through caseName. Rows need names that still differ afterwards.
INSTANTIATE_TEST_SUITE_P(Pad, PadRule, ::testing::ValuesIn(rules),
                         [](const auto& info) { return caseName(info.param.name); });

TEST(PadRuleProblems, ALongValueIsShownCutOnOneLineAndAnAbsentElementIsHeldToNoRule)
{
    pad::PadValues values = passing();
    // 70 letters, a line break and 4 letters make 75 characters. The break lies past the 60 that
    // are shown, so the message needs no escape here.
    values[std::string(Category)] = std::string(70, 'x') + "\nmore";
    // An empty city breaks its rule in the table above, yet a city that is not there at all must
    // add no line.
    values.erase(std::string(City));
    EXPECT_EQ(linesOf(values),
              std::vector<std::string>{pad::fullPath(Category) + ": \"" + std::string(60, 'x') +
                                       "...\" (75 characters), but the PAD 4.0 rule is: empty, or one of Audio, "
                                       "Business, Development Tools, Education, Games, Graphics, Home/Hobby, "
                                       "Internet, Miscellaneous, Screen Savers, Utilities"});
    // A short value is shown whole, so its line break has to come out as a backslash and an n for
    // the problem to stay on one line.
    values[std::string(Category)] = "Line\nbreak";
    // The quoted value must begin right after the path and the two characters ": ", hence the size
    // plus 2. Calling at(0) throws if the check found nothing.
    EXPECT_EQ(linesOf(values).at(0).find("\"Line\\nbreak\""), pad::fullPath(Category).size() + 2);
}

}  // namespace
}  // namespace velmora::test
