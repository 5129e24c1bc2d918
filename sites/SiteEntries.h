#pragma once
// The entry texts of a site list, as the list panel shows them, kept in one
// block of bytes: a list of 100,000 sites is made and dropped with a few
// allocations instead of 100,000, which is most of what it costs to show.

#include "storage/TextOrder.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class SiteEntries {
public:
    SiteEntries() = default;
    SiteEntries(std::initializer_list<std::string_view> texts);

    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    std::string_view operator[](std::size_t i) const { return {bytes_.data() + spans_[i].offset, spans_[i].size}; }

    void reserve(std::size_t entries, std::size_t bytes);
    // A text as it is, such as the entry saying that no site is left.
    void add(std::string_view text);
    // The entry text of a site record (appendSiteEntryText).
    void addSite(std::string_view record);
    // Puts the entries in the list panel's order (sortIgnoringCase), equal
    // ones in the order they were added; only where each one lies is moved,
    // never its bytes.
    void sortIgnoringCase();

    std::vector<std::string_view> views() const;

private:
    std::string bytes_;
    std::vector<TextSpan> spans_;
};

}  // namespace velmora
