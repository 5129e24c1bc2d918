#pragma once
// Which sheet field and company line goes to which PAD elements, and how a
// field's Windows-1252 text of fixed width becomes an element's UTF-8 value.

#include "company/CompanyFile.h"
#include "program_info/ProgramInfo.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::pad {

using CompanyLines = std::array<std::string, companyLineCount>;

// The elements an import takes a field's text from (in the order of
// preference) and those an export writes it into. Both empty for File Name
// and Replaces, which PAD 3.10 has no element for.
struct FieldElements {
    std::vector<std::string_view> sources;
    std::vector<std::string_view> targets;
};
const FieldElements& sheetFieldElements(std::size_t field);
const FieldElements& companyLineElements(std::size_t line);

// The two sheet fields whose text runs over lines.
bool isMultiLineField(std::size_t field);

// "Company " and the frame's caption, as lines about a company field name it.
std::string companyCaption(std::size_t line);

// A field's text as an element's value: trimmed, CR LF as LF, the control
// characters XML cannot hold as spaces, UTF-8; empty when it still holds
// its default text. A default text longer than its field is stored cut
// ("Shareware Freeware" as "Shareware ") and then cannot be told from a
// typed one, so it is taken as it stands.
std::string exportText(std::string_view raw, std::string_view defaultText);

}  // namespace velmora::pad
