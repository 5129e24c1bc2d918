/*
 * Rereads the history for each site record and leaves out the sites whose trimmed address equals a
 * line's tail. A trailing partial record is dropped, and a missing history leaves every site
 * listed.
 */
#include "ReferenceDistList.h"

#include "ListFloor.h"

#include "sites/SiteRecord.h"
#include "storage/Text.h"
#include "tracking/DistributionList.h"
#include "tracking/HistoryLine.h"

#include <fstream>

namespace velmora::bench {

std::vector<std::string> referenceDistributionList(const std::string& listPath, const std::string& historyPath,
                                                   const std::string& currentProgram, const std::string& venue)
{
    std::vector<std::string> entries;
    std::string tail;
    std::ifstream list(listPath, std::ios::binary);
    std::string record(SiteRecord::length, ' ');
    while (list.read(record.data(), static_cast<std::streamsize>(record.size()))) {
        bool recorded = false;
        std::ifstream history(historyPath, std::ios::binary);
        std::string line;
        while (std::getline(history, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::string trimmedLine = trimmed(line);
            // A line no longer than the prefix keeps the previous tail, even one from the
            // preceding record's pass.
            if (trimmedLine.size() > historyPrefixLength)
                tail = trimmedLine.substr(historyPrefixLength);
            // No early exit on a match: the pass must reach the last line, whose tail the next
            // record starts with.
            if (trimmed(SiteRecord::tech.read(record)) == tail)
                recorded = true;
        }
        if (!recorded)
            entries.push_back(plainEntryText(record));
    }
    if (entries.empty())
        entries.push_back(allSubmittedEntry(currentProgram, venue));
    return entries;
}

}  // namespace velmora::bench
