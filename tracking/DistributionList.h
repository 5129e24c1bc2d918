#pragma once
// Which sites of a site list are still to be done for a program: those whose
// address has no line in the program's history.

#include "sites/SiteEntries.h"
#include "storage/FileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velmora {

// What one reading of a history tells about every site of a list at once:
// whether the distribution list shows it.
//
// A site with an address is recorded when some trimmed history line longer
// than the prefix carries exactly that address after it. A site without an
// address is recorded only where the history has lines and none of them
// carries an address yet when that site is reached: for the first site, when
// the history's first line is a short one; for any later site, when no line
// of the history is longer than the prefix.
class UnrecordedSites {
public:
    UnrecordedSites() = default;
    UnrecordedSites(const UnrecordedSites&) = delete;
    UnrecordedSites& operator=(const UnrecordedSites&) = delete;

    // Takes in the lines of a history's contents. Each object takes in one
    // history, this way or the next.
    void takeHistory(std::string_view history);
    // Takes in the existing history file name, read a piece at a time: what
    // is kept is one copy of each address it records, never the file whole.
    // A history over its bound is refused before anything of it is read.
    Status readHistory(FileSystem& fs, const std::string& name);

    // Whether the site of a 200-byte record, number counted from 0 in the
    // list, is still to be done.
    bool lists(std::string_view record, std::uint64_t number) const;

private:
    void takeLine(std::string_view line);

    // Each recorded address once, back to back, with room made once for
    // them all, so that the views into it stay where they are.
    std::string addressBytes_;
    std::unordered_set<std::string_view> addresses_;
    bool hasLines_ = false;
    bool startsShort_ = false;  // the first line carries no address
    bool anyAddress_ = false;
};

// The entry texts of the unrecorded sites, in file order. siteRecords holds
// the list's whole 200-byte records (a trailing partial record is ignored),
// history the history file's contents.
SiteEntries distributionEntries(std::string_view siteRecords, std::string_view history);

// The single entry shown when no site is left.
std::string allSubmittedEntry(std::string_view currentProgram, std::string_view venue);

}  // namespace velmora
