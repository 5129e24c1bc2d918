// The distribution list from any site list and any history: it lists only
// sites of the list, in file order, each at most once per record, and never
// a site whose address a history line carries.

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "sites/SiteRecord.h"
#include "storage/LineFile.h"
#include "storage/Text.h"
#include "tests/support/EntryTexts.h"
#include "tracking/DistributionList.h"
#include "tracking/HistoryLine.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [sites, history] = twoFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> entries = test::entryStrings(distributionEntries(sites, history));
    const std::size_t records = sites.size() / SiteRecord::length;
    FUZZ_CHECK(entries.size() <= records);

    std::set<std::string_view> recorded;
    LineReader lines(history);
    while (!lines.atEnd()) {
        const std::string_view line = trim(lines.next());
        if (line.size() > historyPrefixLength)
            recorded.insert(line.substr(historyPrefixLength));
    }
    // The entries are the entry texts of a subsequence of the records.
    std::size_t next = 0;
    for (const std::string& entry : entries) {
        while (next < records && test::entryTextOf(sites.substr(next * SiteRecord::length, SiteRecord::length)) != entry)
            ++next;
        FUZZ_CHECK(next < records);
        const std::string_view record = sites.substr(next * SiteRecord::length, SiteRecord::length);
        const std::string_view address = trim(SiteRecord::tech.read(record));
        FUZZ_CHECK(address.empty() || !recorded.contains(address));
        ++next;
    }
    // A history without any address leaves every site with an address listed.
    if (recorded.empty()) {
        std::size_t withAddress = 0;
        for (std::size_t n = 0; n < records; ++n)
            withAddress += !trim(SiteRecord::tech.read(sites.substr(n * SiteRecord::length, SiteRecord::length))).empty();
        FUZZ_CHECK(entries.size() >= withAddress);
    }
    return 0;
}
