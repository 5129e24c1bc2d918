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
inline constexpr std::string_view PadVersionInfo = "MASTER_PAD_VERSION_INFO";
inline constexpr std::string_view PadVersion = "MASTER_PAD_VERSION_INFO/MASTER_PAD_VERSION";
inline constexpr std::string_view PadEditor = "MASTER_PAD_VERSION_INFO/MASTER_PAD_EDITOR";
inline constexpr std::string_view CompanyName = "Company_Info/Company_Name";
inline constexpr std::string_view Address1 = "Company_Info/Address_1";
inline constexpr std::string_view Address2 = "Company_Info/Address_2";
inline constexpr std::string_view City = "Company_Info/City_Town";
inline constexpr std::string_view State = "Company_Info/State_Province";
inline constexpr std::string_view Zip = "Company_Info/Zip_Postal_Code";
inline constexpr std::string_view Country = "Company_Info/Country";
inline constexpr std::string_view WebSite = "Company_Info/Company_WebSite_URL";
inline constexpr std::string_view AuthorFirstName = "Company_Info/Contact_Info/Author_First_Name";
inline constexpr std::string_view AuthorLastName = "Company_Info/Contact_Info/Author_Last_Name";
inline constexpr std::string_view ContactFirstName = "Company_Info/Contact_Info/Contact_First_Name";
inline constexpr std::string_view ContactLastName = "Company_Info/Contact_Info/Contact_Last_Name";
inline constexpr std::string_view ContactEmail = "Company_Info/Contact_Info/Contact_Email";
inline constexpr std::string_view AuthorEmail = "Company_Info/Contact_Info/Author_Email";
inline constexpr std::string_view SalesEmail = "Company_Info/Support_Info/Sales_Email";
inline constexpr std::string_view SupportEmail = "Company_Info/Support_Info/Support_Email";
inline constexpr std::string_view GeneralEmail = "Company_Info/Support_Info/General_Email";
inline constexpr std::string_view SalesPhone = "Company_Info/Support_Info/Sales_Phone";
inline constexpr std::string_view SupportPhone = "Company_Info/Support_Info/Support_Phone";
inline constexpr std::string_view GeneralPhone = "Company_Info/Support_Info/General_Phone";
inline constexpr std::string_view FaxPhone = "Company_Info/Support_Info/Fax_Phone";
inline constexpr std::string_view ProgramName = "Program_Info/Program_Name";
inline constexpr std::string_view ProgramVersion = "Program_Info/Program_Version";
inline constexpr std::string_view ReleaseMonth = "Program_Info/Program_Release_Month";
inline constexpr std::string_view ReleaseDay = "Program_Info/Program_Release_Day";
inline constexpr std::string_view ReleaseYear = "Program_Info/Program_Release_Year";
inline constexpr std::string_view CostDollars = "Program_Info/Program_Cost_Dollars";
inline constexpr std::string_view ProgramType = "Program_Info/Program_Type";
inline constexpr std::string_view ReleaseStatus = "Program_Info/Program_Release_Status";
inline constexpr std::string_view InstallSupport = "Program_Info/Program_Install_Support";
inline constexpr std::string_view OsSupport = "Program_Info/Program_OS_Support";
inline constexpr std::string_view ChangeInfo = "Program_Info/Program_Change_Info";
inline constexpr std::string_view Category = "Program_Info/Program_Specific_Category";
inline constexpr std::string_view SystemRequirements = "Program_Info/Program_System_Requirements";
inline constexpr std::string_view SizeBytes = "Program_Info/File_Info/File_Size_Bytes";
inline constexpr std::string_view SizeK = "Program_Info/File_Info/File_Size_K";
inline constexpr std::string_view SizeMB = "Program_Info/File_Info/File_Size_MB";
inline constexpr std::string_view HasExpireInfo = "Program_Info/Expire_Info/Has_Expire_Info";
inline constexpr std::string_view ExpireBasedOn = "Program_Info/Expire_Info/Expire_Based_On";
inline constexpr std::string_view Desc45 = "Program_Descriptions/English/Char_Desc_45";
inline constexpr std::string_view Desc80 = "Program_Descriptions/English/Char_Desc_80";
inline constexpr std::string_view Desc250 = "Program_Descriptions/English/Char_Desc_250";
inline constexpr std::string_view Desc450 = "Program_Descriptions/English/Char_Desc_450";
inline constexpr std::string_view Desc2000 = "Program_Descriptions/English/Char_Desc_2000";
inline constexpr std::string_view InfoUrl = "Web_Info/Application_URLs/Application_Info_URL";
inline constexpr std::string_view ScreenshotUrl = "Web_Info/Application_URLs/Application_Screenshot_URL";
inline constexpr std::string_view IconUrl = "Web_Info/Application_URLs/Application_Icon_URL";
inline constexpr std::string_view XmlFileUrl = "Web_Info/Application_URLs/Application_XML_File_URL";
inline constexpr std::string_view PrimaryDownload = "Web_Info/Download_URLs/Primary_Download_URL";
inline constexpr std::string_view SecondaryDownload = "Web_Info/Download_URLs/Secondary_Download_URL";
inline constexpr std::string_view AdditionalDownload1 = "Web_Info/Download_URLs/Additional_Download_URL_1";
inline constexpr std::string_view AdditionalDownload2 = "Web_Info/Download_URLs/Additional_Download_URL_2";
inline constexpr std::string_view DistributionPermissions = "Permissions/Distribution_Permissions";
inline constexpr std::string_view Eula = "Permissions/EULA";
}  // namespace path

// Every element a field of the sheet or company.dat is taken from; each
// must lie at its path, once.
const std::vector<std::string_view>& readPaths();
// Every element a new export writes, in PAD's order: those read, and the
// common ones Velmora has no field for, written empty.
const std::vector<std::string_view>& writtenPaths();
// Reported when empty.
const std::vector<std::string_view>& requiredPaths();

// The elements whose text runs over lines: the three longer descriptions
// (in any language), the change notes and the two permission texts. Every
// other element holds one line.
bool isMultiLine(std::string_view path);

// The UTF-8 text of each element by path; an element that is absent or
// empty has no entry or an empty one. Line breaks are LF, as XML reads them.
using PadValues = std::map<std::string, std::string, std::less<>>;
std::string_view valueAt(const PadValues& values, std::string_view path);

// "XML_DIZ_INFO/<path>", as problems name an element.
std::string fullPath(std::string_view path);

}  // namespace velmora::pad
