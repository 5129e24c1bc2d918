#pragma once
// Entry texts as strings, for comparing what a list shows with a table of
// expected texts.

#include "sites/SiteEntries.h"
#include "sites/SiteRecord.h"
#include "storage/Text.h"

#include <set>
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

// The trimmed address of every whole record of a site list's bytes, from
// byte `from` on.
inline std::multiset<std::string> addressesIn(std::string_view list, std::size_t from = 0)
{
    std::multiset<std::string> addresses;
    for (std::size_t at = from; at + SiteRecord::length <= list.size(); at += SiteRecord::length)
        addresses.insert(std::string(trim(SiteRecord::tech.read(list.substr(at)))));
    return addresses;
}

}  // namespace velmora::test
