#pragma once
// Which sites of a site list are still to be done for a program: those whose
// address has no line in the program's history.

#include "sites/SiteEntries.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The entry texts of the unrecorded sites, in file order. siteRecords holds
// the list's whole 200-byte records (a trailing partial record is ignored),
// history the history file's contents.
//
// A site with an address is recorded when some trimmed history line longer
// than the prefix carries exactly that address after it. A site without an
// address is recorded only where the history has lines and none of them
// carries an address yet when that site is reached: for the first site, when
// the history's first line is a short one; for any later site, when no line
// of the history is longer than the prefix.
SiteEntries distributionEntries(std::string_view siteRecords, std::string_view history);

// The single entry shown when no site is left.
std::string allSubmittedEntry(std::string_view currentProgram, std::string_view venue);

}  // namespace velmora
