#pragma once
// The sheet and company.dat as PAD values, and back: which field goes to
// which element, and how Windows-1252 texts of fixed width meet UTF-8
// elements of any length.

#include "company/CompanyFile.h"
#include "pad/PadCheck.h"
#include "pad/PadFields.h"
#include "program_info/ProgramInfo.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora::pad {

using CompanyLines = std::array<std::string, companyLineCount>;

struct Exported {
    PadValues values;
    std::vector<PadProblem> problems;  // the check's, and a sheet date that is not one
};

// Each field trimmed; one still holding its default text is empty. Line
// breaks become LF, as XML reads them, and the control characters XML
// cannot hold become spaces. editor names the program and its version.
Exported padFromSheet(const ProgramInfo& sheet, const CompanyLines& company, std::string_view editor);

// A change made to a value so that the sheet or company.dat can hold it.
struct ImportChange {
    std::string field;  // the sheet's caption, or "Company " and the frame's
    std::string message;
};

struct Imported {
    // nullopt for the fields PAD has no element for (File Name, Replaces).
    std::array<std::optional<std::string>, ProgramInfo::textFieldCount> sheet;
    CompanyLines company;
    std::vector<ImportChange> changes;
};

// Each value trimmed and made Windows-1252, characters without a form
// becoming "?"; a line break becomes CR LF in the two multi-line fields and
// a space in every other; a sheet text longer than its field is cut at the
// field's width. Every such change is listed.
Imported sheetFromPad(const PadValues& values);

}  // namespace velmora::pad
