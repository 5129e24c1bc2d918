#pragma once
// The PAD elements Velmora reads and writes, named by their path under the
// root element, and the values of one file by path.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::pad {

inline constexpr std::string_view rootElement = "XML_DIZ_INFO";
inline constexpr std::string_view writtenVersion = "3.10";

namespace path {
inline constexpr std::string_view PadVersion = "MASTER_PAD_VERSION_INFO/MASTER_PAD_VERSION";
inline constexpr std::string_view PadEditor = "MASTER_PAD_VERSION_INFO/MASTER_PAD_EDITOR";
inline constexpr std::string_view CompanyName = "Company_Info/Company_Name";
inline constexpr std::string_view Address1 = "Company_Info/Address_1";
inline constexpr std::string_view Address2 = "Company_Info/Address_2";
inline constexpr std::string_view WebSite = "Company_Info/Company_WebSite_URL";
inline constexpr std::string_view ContactFirstName = "Company_Info/Contact_Info/Contact_First_Name";
inline constexpr std::string_view ContactLastName = "Company_Info/Contact_Info/Contact_Last_Name";
inline constexpr std::string_view ContactEmail = "Company_Info/Contact_Info/Contact_Email";
inline constexpr std::string_view AuthorEmail = "Company_Info/Contact_Info/Author_Email";
inline constexpr std::string_view GeneralEmail = "Company_Info/Support_Info/General_Email";
inline constexpr std::string_view GeneralPhone = "Company_Info/Support_Info/General_Phone";
inline constexpr std::string_view FaxPhone = "Company_Info/Support_Info/Fax_Phone";
inline constexpr std::string_view ProgramName = "Program_Info/Program_Name";
inline constexpr std::string_view ProgramVersion = "Program_Info/Program_Version";
inline constexpr std::string_view ReleaseMonth = "Program_Info/Program_Release_Month";
inline constexpr std::string_view ReleaseDay = "Program_Info/Program_Release_Day";
inline constexpr std::string_view ReleaseYear = "Program_Info/Program_Release_Year";
inline constexpr std::string_view CostDollars = "Program_Info/Program_Cost_Dollars";
inline constexpr std::string_view ProgramType = "Program_Info/Program_Type";
inline constexpr std::string_view OsSupport = "Program_Info/Program_OS_Support";
inline constexpr std::string_view Category = "Program_Info/Program_Specific_Category";
inline constexpr std::string_view SystemRequirements = "Program_Info/Program_System_Requirements";
inline constexpr std::string_view SizeBytes = "Program_Info/File_Info/File_Size_Bytes";
inline constexpr std::string_view SizeK = "Program_Info/File_Info/File_Size_K";
inline constexpr std::string_view SizeMB = "Program_Info/File_Info/File_Size_MB";
inline constexpr std::string_view Desc45 = "Program_Descriptions/English/Char_Desc_45";
inline constexpr std::string_view Desc80 = "Program_Descriptions/English/Char_Desc_80";
inline constexpr std::string_view Desc250 = "Program_Descriptions/English/Char_Desc_250";
inline constexpr std::string_view Desc450 = "Program_Descriptions/English/Char_Desc_450";
inline constexpr std::string_view Desc2000 = "Program_Descriptions/English/Char_Desc_2000";
inline constexpr std::string_view InfoUrl = "Web_Info/Application_URLs/Application_Info_URL";
inline constexpr std::string_view ScreenshotUrl = "Web_Info/Application_URLs/Application_Screenshot_URL";
inline constexpr std::string_view PrimaryDownload = "Web_Info/Download_URLs/Primary_Download_URL";
inline constexpr std::string_view SecondaryDownload = "Web_Info/Download_URLs/Secondary_Download_URL";
}  // namespace path

// Every element an import reads; each must lie at its path, once.
const std::vector<std::string_view>& readPaths();
// Every element an export writes, in document order: those read, and the
// common ones Velmora has no field for, written empty.
const std::vector<std::string_view>& writtenPaths();
// Reported when empty.
const std::vector<std::string_view>& requiredPaths();

// The description elements and the characters each may hold.
struct DescriptionLimit {
    std::string_view path;
    std::size_t characters;
};
const std::vector<DescriptionLimit>& descriptionLimits();

// The UTF-8 text of each element by path; an element that is absent or
// empty has no entry or an empty one.
using PadValues = std::map<std::string, std::string, std::less<>>;
std::string_view valueAt(const PadValues& values, std::string_view path);

// "XML_DIZ_INFO/<path>", as problems name an element.
std::string fullPath(std::string_view path);

}  // namespace velmora::pad
