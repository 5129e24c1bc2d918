/*
 * Each text is appended to one shared string and remembered as an offset and a length, so sorting
 * rearranges only those spans.
 */
#include "SiteEntries.h"

#include "SiteRecord.h"
#include "storage/TextOrder.h"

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

void SiteEntries::add(std::string_view text)
{
    // The offset is the byte count before the append, so the span is recorded first.
    spans_.push_back({bytes_.size(), text.size()});
    bytes_.append(text);
}

void SiteEntries::addSite(std::string_view record)
{
    const std::size_t offset = bytes_.size();
    appendSiteEntryText(bytes_, record);
    spans_.push_back({offset, bytes_.size() - offset});
}

void SiteEntries::sortIgnoringCase()
{
    const std::vector<std::size_t> order = orderIgnoringCase(views());
    std::vector<Span> sorted;
    sorted.reserve(spans_.size());
    for (std::size_t i : order)
        sorted.push_back(spans_[i]);
    spans_ = std::move(sorted);
}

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
