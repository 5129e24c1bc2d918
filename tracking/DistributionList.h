#pragma once
// Which sites of a site list are still to be done for a program: those whose
// address has no line in the program's history.

#include "storage/TextList.h"

#include <cstddef>
#include <memory>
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
TextList distributionEntries(std::string_view siteRecords, std::string_view history);

struct HistorySummary;

// The same, for a site list read piece by piece: the history is read once,
// then each piece of whole records is added in file order.
class UnrecordedSites {
public:
    explicit UnrecordedSites(std::string_view history);
    ~UnrecordedSites();
    UnrecordedSites(const UnrecordedSites&) = delete;
    UnrecordedSites& operator=(const UnrecordedSites&) = delete;

    // Appends the entries of the unrecorded sites among records, the list's
    // next whole records.
    void add(std::string_view records, TextList& entries);

private:
    std::unique_ptr<const HistorySummary> history_;
    std::size_t sitesSeen_ = 0;  // the first site of the list has a rule of its own
};

// The single entry shown when no site is left.
std::string allSubmittedEntry(std::string_view currentProgram, std::string_view venue);

}  // namespace velmora
