/*
 * Checks element values against the limits of the PAD format, through a table that pairs an
 * element's path with the rule in words and a function that tests it. The small predicates at the
 * top are combined into address, email, phone and list checks, and padRules puts these into the
 * table. The functions are plain pointers without state, so limits are fixed in named functions,
 * in lambdas without captures or in template arguments. The wording is kept apart from the test,
 * so a changed limit has to be changed in both.
 */
#include "PadRules.h"

#include "pad/PadFields.h"
#include "storage/Windows1252.h"

#include <algorithm>
#include <initializer_list>

namespace velmora::pad {

namespace {

using namespace path;

// Compares with ASCII ranges, so the result depends neither on the locale nor on the sign of char.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Both bounds are inclusive and count characters through utf8Length, not bytes.
bool characters(std::string_view value, std::size_t lowest, std::size_t highest)
{
    const std::size_t length = utf8Length(value);
    return length >= lowest && length <= highest;
}

// Counts bytes, which equals characters here because the predicates passed in accept ASCII only; a
// byte of a longer UTF-8 sequence fails them.
template <typename Allowed>
bool onlyOf(std::string_view value, std::size_t lowest, std::size_t highest, Allowed allowed)
{
    return value.size() >= lowest && value.size() <= highest && std::all_of(value.begin(), value.end(), allowed);
}

// Requires exactly the given number of digits, so "07" is 7 but "7" fails for two digits. Checking
// the form first also keeps the sum small enough for int with the two and four digits used here.
bool digitsBetween(std::string_view value, std::size_t digits, int lowest, int highest)
{
    if (!onlyOf(value, digits, digits, isDigit))
        return false;
    int number = 0;
    for (char c : value)
        number = number * 10 + (c - '0');
    return number >= lowest && number <= highest;
}

// The match is exact: case and inner spaces count.
bool oneOf(std::string_view value, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), value) != names.end();
}

// Only the value's letters are lowered, so the endings have to be given in lower case: ".PNG" in
// the value matches ".png".
bool endsWithAny(std::string_view value, std::initializer_list<std::string_view> endings)
{
    return std::any_of(endings.begin(), endings.end(), [&](std::string_view ending) {
        if (value.size() < ending.size())
            return false;
        const std::string_view end = value.substr(value.size() - ending.size());
        return std::equal(end.begin(), end.end(), ending.begin(), [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
        });
    });
}

// One of the schemes and "://", then 2 to 120 characters.
bool isAddress(std::string_view value, std::initializer_list<std::string_view> schemes)
{
    // The "://" test keeps "http" from accepting an "https" value: after the first four characters
    // come "s:/", and the next scheme is tried. Schemes are compared with case. The size test has
    // to stand first, since substr throws when it starts past the end.
    return std::any_of(schemes.begin(), schemes.end(), [&](std::string_view scheme) {
        return value.size() > scheme.size() + 3 && value.substr(0, scheme.size()) == scheme &&
               value.substr(scheme.size(), 3) == "://" && characters(value.substr(scheme.size() + 3), 2, 120);
    });
}

bool isWebAddress(std::string_view value) { return isAddress(value, {"http", "https"}); }
bool isDownloadAddress(std::string_view value) { return isAddress(value, {"http", "https", "ftp"}); }

// 2-30 characters, "@", 2-63 characters, ".", 2-20 characters; no second
// "@" and no white space anywhere.
bool isEmail(std::string_view value)
{
    // A second "@" or white space anywhere rules the value out before it is split.
    const auto at = value.find('@');
    if (at == std::string_view::npos || value.find('@', at + 1) != std::string_view::npos ||
        value.find_first_of(" \t\r\n") != std::string_view::npos)
        return false;
    const std::string_view domain = value.substr(at + 1);
    // The last dot splits the domain, so earlier dots belong to the longer part: "aa.bb.cc" is
    // checked as "aa.bb" and "cc".
    const auto dot = domain.rfind('.');
    return dot != std::string_view::npos && characters(value.substr(0, at), 2, 30) &&
           characters(domain.substr(0, dot), 2, 63) && characters(domain.substr(dot + 1), 2, 20);
}

bool isPhone(std::string_view value)
{
    if (value.empty())
        return true;
    // rfind with position 0 tests the beginning only. "++" is tried before "+", because a single
    // "+" taken off "++" would leave one that the allowed characters do not include. The 7 to 40
    // characters are counted without the prefix.
    const std::size_t plus = value.rfind("++", 0) == 0 ? 2 : value.rfind('+', 0) == 0 ? 1 : 0;
    return onlyOf(value.substr(plus), 7, 40, [](char c) {
        return isDigit(c) || std::string_view("#*()-/_ ").find(c) != std::string_view::npos;
    });
}

bool isPlatformList(std::string_view value)
{
    // Names are compared without trimming, so a space after a comma fails the list. An empty value
    // or a trailing comma gives an empty name, which is not in the list either. The same name
    // twice is accepted.
    for (std::size_t begin = 0;;) {
        const std::size_t comma = value.find(',', begin);
        const std::string_view name = value.substr(begin, comma == std::string_view::npos ? value.npos : comma - begin);
        if (!oneOf(name, {"Android", "BlackBerry", "Handheld/Mobile Other", "iPhone", "iPad", "iPod", "iTouch",
                          "Java", "Linux", "Linux Console", "Linux Gnome", "Linux GPL", "Linux Open Source",
                          "Mac OS X", "Mac Other", "MS-DOS", "Netware", "OpenVMS", "Palm", "Pocket PC", "Symbian",
                          "Unix", "Win2000", "Win7 x32", "Win7 x64", "Win98", "WinMobile", "WinOther", "WinServer",
                          "WinVista", "WinVista x64", "WinXP", "Windows 8", "Windows Phone 7", "Windows Phone 8",
                          "Windows RT", "Other", "Not Applicable"}))
            return false;
        if (comma == std::string_view::npos)
            return true;
        // At most the value's size, so the next substr cannot throw.
        begin = comma + 1;
    }
}

// A rule that only limits the length.
template <std::size_t Characters>
PadRule upTo(std::string_view path, std::string_view text)
{
    // The limit is a template argument because a lambda that captured it could not become the
    // function pointer in PadRule. It is also stored in upTo, which stays 0 for the other rules.
    // An empty value passes.
    return {path, text, [](std::string_view value) { return utf8Length(value) <= Characters; }, Characters};
}

// Wordings shared by several rules. Their numbers repeat those in the predicates below and above
// and have to change with them.
constexpr std::string_view twoTo40 = "2 to 40 characters";
constexpr std::string_view webAddress = "http:// or https:// and 2 to 120 characters more";
constexpr std::string_view personName = "2 to 30 characters";
constexpr std::string_view email = "2 to 30 characters, \"@\", 2 to 63 characters, \".\" and 2 to 20 characters";
constexpr std::string_view phone = "empty, or \"+\" or \"++\" and then 7 to 40 of digits, # * ( ) - / _ and spaces";
constexpr std::string_view picture = "http:// or https:// and 2 to 120 characters more, ending in .gif, .jpg or .png";
constexpr std::string_view download = "http://, https:// or ftp:// and 2 to 120 characters more";
constexpr std::string_view otherDownload = "empty, or http://, https:// or ftp:// and 2 to 120 characters more";

// Named functions for tests that several rules share or that combine others; they take the value
// alone, as PadRule::holds requires.
bool isPersonName(std::string_view value) { return characters(value, 2, 30); }
bool isPicture(std::string_view value) { return isWebAddress(value) && endsWithAny(value, {".gif", ".jpg", ".png"}); }
// Differs from the primary download in that the element may be left empty.
bool isOtherDownload(std::string_view value) { return value.empty() || isDownloadAddress(value); }
bool isTwoTo40(std::string_view value) { return characters(value, 2, 40); }

}  // namespace

// Makes the fixed-width test available outside this namespace, with the same demand for a leading
// zero.
bool isTwoDigitsBetween(std::string_view value, int lowest, int highest) { return digitsBetween(value, 2, lowest, highest); }

const std::vector<PadRule>& padRules()
{
    // Built on the first call and kept, so the reference returned stays valid. Entries that leave
    // out the fourth member get an upTo of 0, which marks them as more than a plain length limit.
    static const std::vector<PadRule> rules = {
        {CompanyName, twoTo40, isTwoTo40},
        upTo<40>(Address1, "up to 40 characters"),
        upTo<40>(Address2, "up to 40 characters"),
        {City, twoTo40, isTwoTo40},
        upTo<30>(State, "up to 30 characters"),
        upTo<20>(Zip, "up to 20 characters"),
        {Country, twoTo40, isTwoTo40},
        {WebSite, webAddress, isWebAddress},
        {AuthorFirstName, personName, isPersonName},
        {AuthorLastName, personName, isPersonName},
        {AuthorEmail, email, isEmail},
        {ContactFirstName, personName, isPersonName},
        {ContactLastName, personName, isPersonName},
        {ContactEmail, email, isEmail},
        {SalesEmail, email, isEmail},
        {SupportEmail, email, isEmail},
        {GeneralEmail, email, isEmail},
        {SalesPhone, phone, isPhone},
        {SupportPhone, phone, isPhone},
        {GeneralPhone, phone, isPhone},
        {FaxPhone, phone, isPhone},
        {ProgramName, "1 to 40 characters, without \"<\" or a tab",
         [](std::string_view value) { return characters(value, 1, 40) && value.find_first_of("<\t") == value.npos; }},
        {ProgramVersion, "1 to 15 of letters, digits, \"_\", \".\" and \"-\"",
         [](std::string_view value) {
             // A space is not among the allowed characters, so a version such as "2.0 beta" fails.
             return onlyOf(value, 1, 15, [](char c) { return isLetter(c) || isDigit(c) || c == '_' || c == '.' || c == '-'; });
         }},
        {ReleaseMonth, "01 to 12", [](std::string_view value) { return isTwoDigitsBetween(value, 1, 12); }},
        {ReleaseDay, "01 to 31", [](std::string_view value) { return isTwoDigitsBetween(value, 1, 31); }},
        {ReleaseYear, "1900 to 2199", [](std::string_view value) { return digitsBetween(value, 4, 1900, 2199); }},
        {CostDollars, "empty, or digits with an optional \".\" and two digits",
         [](std::string_view value) {
             // Without a point, find gives npos and whole is the entire value. The upper bound is
             // whole's own size, which means no limit on its digits.
             const auto point = value.find('.');
             const std::string_view whole = value.substr(0, point);
             // "19.95" splits into "19" and "95" and passes. "19.9" fails for its single digit,
             // and ".50" because whole is empty and needs at least one.
             return value.empty() ||
                    (onlyOf(whole, 1, whole.size(), isDigit) &&
                     (point == value.npos || onlyOf(value.substr(point + 1), 2, 2, isDigit)));
         }},
        {ProgramType, "one of Shareware, Freeware, Adware, Demo, Commercial, Data Only",
         [](std::string_view value) { return oneOf(value, {"Shareware", "Freeware", "Adware", "Demo", "Commercial", "Data Only"}); }},
        {ReleaseStatus, "one of Major Update, Minor Update, New Release, Beta, Alpha, Media Only",
         [](std::string_view value) {
             return oneOf(value, {"Major Update", "Minor Update", "New Release", "Beta", "Alpha", "Media Only"});
         }},
        {InstallSupport, "one of Install and Uninstall, Install Only, No Install Support, Uninstall Only",
         [](std::string_view value) {
             return oneOf(value, {"Install and Uninstall", "Install Only", "No Install Support", "Uninstall Only"});
         }},
        {OsSupport, "names from PAD's list of platforms, separated by commas (see velmora-pad(1))", isPlatformList},
        upTo<300>(ChangeInfo, "up to 300 characters"),
        {Category,
         "empty, or one of Audio, Business, Development Tools, Education, Games, Graphics, Home/Hobby, Internet, "
         "Miscellaneous, Screen Savers, Utilities",
         [](std::string_view value) {
             // The empty value is accepted here, unlike in the program type and release status.
             return value.empty() || oneOf(value, {"Audio", "Business", "Development Tools", "Education", "Games",
                                                   "Graphics", "Home/Hobby", "Internet", "Miscellaneous",
                                                   "Screen Savers", "Utilities"});
         }},
        upTo<100>(SystemRequirements, "up to 100 characters"),
        {SizeBytes, "3 to 16 digits", [](std::string_view value) { return onlyOf(value, 3, 16, isDigit); }},
        {SizeK, "1 to 12 of digits and \".\"",
         [](std::string_view value) { return onlyOf(value, 1, 12, [](char c) { return isDigit(c) || c == '.'; }); }},
        {SizeMB, "1 to 8 of digits and \".\"",
         [](std::string_view value) { return onlyOf(value, 1, 8, [](char c) { return isDigit(c) || c == '.'; }); }},
        {HasExpireInfo, "Y or N", [](std::string_view value) { return value == "Y" || value == "N"; }},
        {ExpireBasedOn, "empty, Days, Uses or Either/Or",
         [](std::string_view value) { return oneOf(value, {"", "Days", "Uses", "Either/Or"}); }},
        upTo<45>(Desc45, "up to 45 characters"),
        upTo<80>(Desc80, "up to 80 characters"),
        upTo<250>(Desc250, "up to 250 characters"),
        upTo<450>(Desc450, "up to 450 characters"),
        upTo<2000>(Desc2000, "up to 2000 characters"),
        {InfoUrl, webAddress, isWebAddress},
        {ScreenshotUrl, picture, isPicture},
        {IconUrl, picture, isPicture},
        {XmlFileUrl, "http:// or https:// and 2 to 120 characters more, ending in .xml, .cgi, .php or .asp",
         [](std::string_view value) { return isWebAddress(value) && endsWithAny(value, {".xml", ".cgi", ".php", ".asp"}); }},
        {PrimaryDownload, download, isDownloadAddress},
        {SecondaryDownload, otherDownload, isOtherDownload},
        {AdditionalDownload1, otherDownload, isOtherDownload},
        {AdditionalDownload2, otherDownload, isOtherDownload},
        upTo<2000>(DistributionPermissions, "up to 2,000 characters"),
        upTo<20000>(Eula, "up to 20,000 characters"),
    };
    return rules;
}

}  // namespace velmora::pad
