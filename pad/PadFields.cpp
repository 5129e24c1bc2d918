/*
 * Keeps the path lists that reading, writing and checking go by, with helpers to look up a value
 * and to spell out a full path. Each list is built on its first call and handed out by reference,
 * and its entries are views of string literals, so they can be kept without copying the text.
 */
#include "PadFields.h"

namespace velmora::pad {

using namespace path;

const std::vector<std::string_view>& readPaths()
{
    // Each path here is also in writtenPaths(), and one that is added has to go into both lists.
    static const std::vector<std::string_view> paths = {
        PadVersion, CompanyName, Address1, Address2, WebSite, ContactFirstName, ContactLastName,
        ContactEmail, AuthorEmail, GeneralEmail, GeneralPhone, FaxPhone, ProgramName, ProgramVersion,
        ReleaseMonth, ReleaseDay, ReleaseYear, CostDollars, ProgramType, OsSupport, Category,
        SystemRequirements, SizeBytes, SizeK, SizeMB, Desc45, Desc80, Desc250, Desc450, Desc2000, InfoUrl,
        ScreenshotUrl, PrimaryDownload, SecondaryDownload,
    };
    return paths;
}

const std::vector<std::string_view>& writtenPaths()
{
    // The order counts: padOntoBase sorts its changes by it. padFromSheet also makes an entry for
    // each path, so an element without a field still reaches the check as empty text.
    static const std::vector<std::string_view> paths = {
        PadVersion,
        PadEditor,
        CompanyName,
        Address1,
        Address2,
        City,
        State,
        Zip,
        Country,
        WebSite,
        AuthorFirstName,
        AuthorLastName,
        AuthorEmail,
        ContactFirstName,
        ContactLastName,
        ContactEmail,
        SalesEmail,
        SupportEmail,
        GeneralEmail,
        SalesPhone,
        SupportPhone,
        GeneralPhone,
        FaxPhone,
        ProgramName,
        ProgramVersion,
        ReleaseMonth,
        ReleaseDay,
        ReleaseYear,
        CostDollars,
        "Program_Info/Program_Cost_Other_Code",
        "Program_Info/Program_Cost_Other",
        ProgramType,
        ReleaseStatus,
        InstallSupport,
        OsSupport,
        "Program_Info/Program_Language",
        ChangeInfo,
        Category,
        "Program_Info/Program_Category_Class",
        SystemRequirements,
        SizeBytes,
        SizeK,
        SizeMB,
        "Program_Descriptions/English/Keywords",
        Desc45,
        Desc80,
        Desc250,
        Desc450,
        Desc2000,
        InfoUrl,
        "Web_Info/Application_URLs/Application_Order_URL",
        ScreenshotUrl,
        IconUrl,
        XmlFileUrl,
        PrimaryDownload,
        SecondaryDownload,
        AdditionalDownload1,
        AdditionalDownload2,
        DistributionPermissions,
        Eula,
    };
    return paths;
}

const std::vector<std::string_view>& requiredPaths()
{
    // The order has no effect here, since checkPad follows the rules and only searches this list.
    // A path is therefore reported as required only if padRules() has a rule for it.
    static const std::vector<std::string_view> paths = {
        CompanyName, WebSite, ContactEmail, ProgramName, ProgramVersion, ReleaseMonth, ReleaseDay,
        ReleaseYear, ProgramType, OsSupport, SizeK, Desc450, InfoUrl, PrimaryDownload,
    };
    return paths;
}

bool isMultiLine(std::string_view path)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as the
    // name.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    // Only the start and the last name are compared, which leaves the language open:
    // Program_Descriptions/German/Char_Desc_450 counts, while Char_Desc_80 does not.
    const bool description = path.rfind("Program_Descriptions/", 0) == 0 &&
                             (name == "Char_Desc_250" || name == "Char_Desc_450" || name == "Char_Desc_2000");
    return description || path == ChangeInfo || path == DistributionPermissions || path == Eula;
}

std::string_view valueAt(const PadValues& values, std::string_view path)
{
    // The map's std::less<> lets find take the view without building a string.
    auto found = values.find(path);
    // An absent element and an empty one look the same to the caller. The view points into the
    // map's own string, so it must not be used after that entry is changed or erased.
    return found == values.end() ? std::string_view() : std::string_view(found->second);
}

std::string fullPath(std::string_view path)
{
    std::string full(rootElement);
    full += '/';
    full += path;
    return full;
}

}  // namespace velmora::pad
