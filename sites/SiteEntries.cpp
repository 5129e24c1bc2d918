#include "SiteEntries.h"

#include "SiteRecord.h"

namespace velmora {

SiteEntries::SiteEntries(std::initializer_list<std::string_view> texts)
{
    for (std::string_view text : texts)
        add(text);
}

void SiteEntries::reserve(std::size_t entries, std::size_t bytes)
{
    spans_.reserve(entries);
    bytes_.reserve(bytes);
}

// The entries of a list within its bound take far less than 4 GB, so
// their places fit in 32 bits.
void SiteEntries::add(std::string_view text)
{
    spans_.push_back({static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(text.size())});
    bytes_.append(text);
}

void SiteEntries::addSite(std::string_view record)
{
    const std::size_t offset = bytes_.size();
    appendSiteEntryText(bytes_, record);
    spans_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(bytes_.size() - offset)});
}

// The entries lie in the order they were added, so their offsets keep that
// order for the entries equal ignoring case.
void SiteEntries::sortIgnoringCase() { velmora::sortIgnoringCase(bytes_, spans_); }

// The views point into bytes_, so a later add can leave them dangling.
std::vector<std::string_view> SiteEntries::views() const
{
    std::vector<std::string_view> texts;
    texts.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        texts.push_back((*this)[i]);
    return texts;
}

}  // namespace velmora
