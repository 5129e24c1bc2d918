#include "DistributionList.h"

#include "sites/SiteRecord.h"
#include "storage/LineFile.h"
#include "storage/Text.h"
#include "tracking/HistoryLine.h"

#include <algorithm>
#include <unordered_set>

namespace velmora {

namespace {

// What one reading of the history tells about every site at once. The
// addresses point into the history's own bytes.
struct HistorySummary {
    std::unordered_set<std::string_view> addresses;
    bool hasLines = false;
    bool startsShort = false;  // the first line carries no address
    bool anyAddress = false;
};

HistorySummary summarize(std::string_view history)
{
    HistorySummary summary;
    summary.addresses.reserve(static_cast<std::size_t>(std::count(history.begin(), history.end(), '\n')) + 1);
    forEachLine(history, [&summary](std::string_view whole) {
        const std::string_view line = trim(whole);
        const bool carriesAddress = line.size() > historyPrefixLength;
        if (!summary.hasLines)
            summary.startsShort = !carriesAddress;
        summary.hasLines = true;
        if (carriesAddress) {
            summary.anyAddress = true;
            summary.addresses.insert(line.substr(historyPrefixLength));
        }
    });
    return summary;
}

bool isRecorded(const HistorySummary& history, std::string_view address, bool firstSite)
{
    if (!address.empty())
        return history.addresses.contains(address);
    if (!history.hasLines)
        return false;
    return firstSite ? history.startsShort : !history.anyAddress;
}

}  // namespace

SiteEntries distributionEntries(std::string_view siteRecords, std::string_view history)
{
    const HistorySummary summary = summarize(history);
    const std::size_t count = siteRecords.size() / SiteRecord::length;
    auto recordAt = [siteRecords](std::size_t n) { return siteRecords.substr(n * SiteRecord::length, SiteRecord::length); };
    // The addresses are all trimmed before any is looked up: a loop of
    // lookups alone lets the processor wait for several of them at once.
    std::vector<std::string_view> addresses;
    addresses.reserve(count);
    for (std::size_t n = 0; n < count; ++n)
        addresses.push_back(trim(SiteRecord::tech.read(recordAt(n))));
    std::vector<bool> recorded(count);
    for (std::size_t n = 0; n < count; ++n)
        recorded[n] = isRecorded(summary, addresses[n], n == 0);

    SiteEntries entries;
    for (std::size_t n = 0; n < count; ++n)
        if (!recorded[n])
            entries.addSite(recordAt(n));
    return entries;
}

std::string allSubmittedEntry(std::string_view currentProgram, std::string_view venue)
{
    return std::string(currentProgram) + " has been submitted to all available " + std::string(venue) +
           " sites!";
}

}  // namespace velmora
