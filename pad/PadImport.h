#pragma once
// A PAD file's values as the sheet and company.dat: each field takes what
// fits it best, and every element the two cannot hold whole is named.

#include "pad/PadMapping.h"
#include "pad/PadXml.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora::pad {

// An element whose value neither the sheet nor company.dat holds whole.
struct NotHeld {
    std::string path;    // under the root
    std::string reason;  // what holds what of it, begun with the field's name
};

struct Imported {
    // nullopt for the fields PAD has no element for (File Name, Replaces).
    std::array<std::optional<std::string>, ProgramInfo::textFieldCount> sheet;
    CompanyLines company;
    // In document order, each element once; none of MASTER_PAD_VERSION_INFO,
    // whose elements tell of the file, not of the release.
    std::vector<NotHeld> notHeld;
};

// Each text made Windows-1252, a character without a form becoming "?",
// with CR LF for the line breaks of the two multi-line fields. A sheet
// field takes the first of its sources (the longest kind of text first)
// that fits whole; where none fits, the longest, cut at the last white
// space within the field's width, so never inside a word or a CR LF (and so
// empty when there is no such space). A company line takes its first source
// with a value, the contact its first and last name. The date's three parts
// become "mm/dd/yy".
Imported sheetFromPad(const PadRead& read);

}  // namespace velmora::pad
