/*
 * Holds the tables that decide which elements are read, written, demanded and limited in length,
 * and the lookup used on a file's values. Each table is a function-local static: it is built on
 * the first call, and later calls return the same reference, while its views point at string
 * literals that outlive it. The tables do not derive from each other, so a new element must be
 * added to each one it belongs in. checkPad looks only at writtenPaths(), so a required or limited
 * path absent there would go unreported.
 */
#include "PadFields.h"

namespace velmora::pad {

using namespace path;

const std::vector<std::string_view>& readPaths()
{
    // All of these also stand in writtenPaths(), which adds the editor and the elements that have
    // no counterpart in the sheet or company.dat.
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
    // The order is also the one in which checkPad lists its problems.
    static const std::vector<std::string_view> paths = {
        PadVersion,
        PadEditor,
        CompanyName,
        Address1,
        Address2,
        "Company_Info/City_Town",
        "Company_Info/State_Province",
        "Company_Info/Zip_Postal_Code",
        "Company_Info/Country",
        WebSite,
        "Company_Info/Contact_Info/Author_First_Name",
        "Company_Info/Contact_Info/Author_Last_Name",
        AuthorEmail,
        ContactFirstName,
        ContactLastName,
        ContactEmail,
        "Company_Info/Support_Info/Sales_Email",
        "Company_Info/Support_Info/Support_Email",
        GeneralEmail,
        "Company_Info/Support_Info/Sales_Phone",
        "Company_Info/Support_Info/Support_Phone",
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
        "Program_Info/Program_Release_Status",
        "Program_Info/Program_Install_Support",
        OsSupport,
        "Program_Info/Program_Language",
        "Program_Info/Program_Change_Info",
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
        "Web_Info/Application_URLs/Application_Icon_URL",
        "Web_Info/Application_URLs/Application_XML_File_URL",
        PrimaryDownload,
        SecondaryDownload,
        "Web_Info/Download_URLs/Additional_Download_URL_1",
        "Web_Info/Download_URLs/Additional_Download_URL_2",
        "Permissions/Distribution_Permissions",
        "Permissions/EULA",
    };
    return paths;
}

const std::vector<std::string_view>& requiredPaths()
{
    // An empty SizeK is reported but an empty SizeBytes or SizeMB is not, though all three must be
    // numbers when filled.
    static const std::vector<std::string_view> paths = {
        CompanyName, WebSite, ContactEmail, ProgramName, ProgramVersion, ReleaseMonth, ReleaseDay,
        ReleaseYear, ProgramType, OsSupport, SizeK, Desc450, InfoUrl, PrimaryDownload,
    };
    return paths;
}

const std::vector<DescriptionLimit>& descriptionLimits()
{
    // Export puts the same text into Desc450 and Desc2000, so one of 480 characters breaks only
    // the first of those two limits.
    static const std::vector<DescriptionLimit> limits = {
        {Desc45, 45}, {Desc80, 80}, {Desc250, 250}, {Desc450, 450}, {Desc2000, 2000},
    };
    return limits;
}

std::string_view valueAt(const PadValues& values, std::string_view path)
{
    // std::less<> lets find take the view without building a std::string. An absent element and an
    // empty one both come back as an empty view; any other view points into values and holds only
    // while that entry stays unchanged.
    auto found = values.find(path);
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
