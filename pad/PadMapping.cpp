/*
 * Holds the table that ties sheet fields and company lines to PAD elements, and cleans a field's
 * text for export. Both lookups build their table on the first call and return references into it,
 * which callers may keep. An index is not checked, so it must be below the field or line count. An
 * entry not assigned in the table keeps two empty lists, which the import reads as a field to
 * leave alone.
 */
#include "PadMapping.h"

#include "pad/PadFields.h"
#include "storage/Windows1252.h"

namespace velmora::pad {

namespace {

using namespace path;

constexpr std::string_view blanks = " \t\r\n";

std::string_view trimBlanks(std::string_view text)
{
    // Text of blanks alone gives an empty view; otherwise a last non-blank is sure to exist. For "
    // ab ", first is 1 and last is 2, so the length is 2.
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// For a field tied to one element in both directions.
FieldElements same(std::string_view path) { return {{path}, {path}}; }

}  // namespace

const FieldElements& sheetFieldElements(std::size_t field)
{
    static const std::array<FieldElements, ProgramInfo::textFieldCount> elements = [] {
        std::array<FieldElements, ProgramInfo::textFieldCount> e;
        e[ProgramInfo::Name] = same(ProgramName);
        e[ProgramInfo::Ver] = same(ProgramVersion);
        e[ProgramInfo::Release] = {{ReleaseMonth, ReleaseDay, ReleaseYear}, {ReleaseMonth, ReleaseDay, ReleaseYear}};
        e[ProgramInfo::Bytes] = same(SizeBytes);
        e[ProgramInfo::KB] = same(SizeK);
        e[ProgramInfo::MB] = same(SizeMB);
        e[ProgramInfo::Status] = same(ProgramType);
        e[ProgramInfo::Cost] = same(CostDollars);
        e[ProgramInfo::Platform] = same(OsSupport);
        e[ProgramInfo::Category] = same(Category);
        e[ProgramInfo::SysReq] = same(SystemRequirements);
        e[ProgramInfo::PrimaryDL] = same(PrimaryDownload);
        e[ProgramInfo::SecondaryDL] = same(SecondaryDownload);
        e[ProgramInfo::InfoHTML] = same(InfoUrl);
        e[ProgramInfo::ScreenShotDL] = same(ScreenshotUrl);
        e[ProgramInfo::OneLine] = {{Desc80, Desc45}, {Desc80, Desc45}};
        // Import may fall back on the shorter texts, but Desc80 and Desc45 are not targets here
        // because they already belong to OneLine.
        e[ProgramInfo::Desc200] = {{Desc250, Desc80, Desc45}, {Desc250}};
        // Desc450 is tried first, so a Desc2000 that would also fit is used only when Desc450 is
        // empty or too long.
        e[ProgramInfo::Desc500] = {{Desc450, Desc2000, Desc250}, {Desc450, Desc2000}};
        return e;
    }();
    return elements[field];
}

const FieldElements& companyLineElements(std::size_t line)
{
    static const std::array<FieldElements, companyLineCount> elements = [] {
        std::array<FieldElements, companyLineCount> e;
        e[CompanyLine::Name] = same(CompanyName);
        e[CompanyLine::Address1] = same(Address1);
        e[CompanyLine::Address2] = same(Address2);
        e[CompanyLine::Phone] = same(GeneralPhone);
        e[CompanyLine::Fax] = same(FaxPhone);
        e[CompanyLine::HomePage] = same(WebSite);
        e[CompanyLine::Contact] = {{ContactFirstName, ContactLastName}, {ContactFirstName, ContactLastName}};
        e[CompanyLine::Email] = {{ContactEmail, AuthorEmail, GeneralEmail}, {ContactEmail, AuthorEmail, GeneralEmail}};
        return e;
    }();
    return elements[line];
}

bool isMultiLineField(std::size_t field) { return field == ProgramInfo::Desc200 || field == ProgramInfo::Desc500; }

std::string companyCaption(std::size_t line) { return "Company " + std::string(companyFieldTexts[line].caption); }

std::string exportText(std::string_view raw, std::string_view defaultText)
{
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Without the cast, bytes from 0x80 up could be negative as char, fall below 0x20 and turn
        // into spaces.
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c == '\r') {
            text += '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
        } else {
            // XML 1.0 holds no control character but tab and line breaks.
            text += c < 0x20 && c != '\t' && c != '\n' ? ' ' : raw[i];
        }
    }
    // Trimming comes after the loop, so control characters at the ends, now spaces, go too. The
    // default is compared while both texts are still Windows-1252.
    const std::string_view trimmedText = trimBlanks(text);
    if (trimmedText == defaultText)
        return "";
    return utf8FromCp1252(trimmedText);
}

}  // namespace velmora::pad
