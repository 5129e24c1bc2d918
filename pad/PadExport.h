#pragma once
// The sheet and company.dat as a PAD file: a new one, or the release's PAD
// file with only the elements changed whose field the user changed.

#include "pad/PadCheck.h"
#include "pad/PadMapping.h"
#include "pad/PadXml.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::pad {

struct Exported {
    PadValues values;
    std::vector<PadProblem> problems;  // the check's, and a sheet date that is not one
};

// Every element of writtenPaths(), from each field as exportText gives it;
// the date as two-digit month and day and a four-digit year, a two-digit
// year read as POSIX reads one. editor names the program and its version.
Exported padFromSheet(const ProgramInfo& sheet, const CompanyLines& company, std::string_view editor);

struct Rewritten {
    std::string text;
    std::vector<PadProblem> problems;  // the written file's
    std::string error;                 // why the base could not be written into; empty when it was
};

// The base (a PAD file that readPad took, and what it read) with the
// elements of each field changed that no longer holds what importing the
// base put there, in the field's elements, as padFromSheet writes them;
// every other byte as it was. A company line still holding its default text
// was never filled (no company.dat, or one the window seeded) and changes
// nothing.
Rewritten padOntoBase(std::string_view base, const PadRead& baseRead, const ProgramInfo& sheet,
                      const CompanyLines& company, std::string_view editor);

}  // namespace velmora::pad
