#pragma once
// Entry texts as strings, for comparing what a list shows with a table of
// expected texts.

#include "sites/SiteEntries.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

// The entry text the list panel shows for one site record, made as the
// panel's own list makes it.
inline std::string entryTextOf(std::string_view record)
{
    SiteEntries entries;
    entries.addSite(record);
    return std::string(entries[0]);
}

// Every entry, in order.
inline std::vector<std::string> entryStrings(const SiteEntries& entries)
{
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (std::string_view text : entries.views())
        texts.emplace_back(text);
    return texts;
}

}  // namespace velmora::test
