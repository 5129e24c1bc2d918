#include "TextOrder.h"

#include "Text.h"

#include <boost/sort/spreadsort/string_sort.hpp>

#include <algorithm>
#include <array>

namespace velmora {

namespace {

// Every byte's upper case, looked up where the sort reads a byte: a call
// for each of the hundreds of millions of reads would cost more than the
// sort.
const std::array<unsigned char, 256> upperBytes = [] {
    std::array<unsigned char, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = static_cast<unsigned char>(upperCase(static_cast<char>(c)));
    return table;
}();

// A text to sort where it lies, and its rank among the texts equal to it
// ignoring case.
struct Keyed {
    const char* text;
    std::uint32_t size;
    std::uint32_t rank;
    std::string_view view() const { return {text, size}; }
};

bool operator<(const Keyed& a, const Keyed& b)
{
    return std::lexicographical_compare(a.text, a.text + a.size, b.text, b.text + b.size, [](char x, char y) {
        return upperBytes[static_cast<unsigned char>(x)] < upperBytes[static_cast<unsigned char>(y)];
    });
}

// Boost's string sort reads each text's bytes upper-cased where they lie,
// so that no key is made for any text, and compares texts only from where
// they may still differ: for a million site entries it took half the time
// of std::stable_sort over upper-cased keys. Its texts hold where they lie,
// which is all its byte readers know of them. It leaves texts equal
// ignoring case in no particular order, so each run of them is put in rank
// order after it.
void sortByText(std::vector<Keyed>& items)
{
    boost::sort::spreadsort::string_sort(
        items.begin(), items.end(),
        [](const Keyed& item, std::size_t at) { return upperBytes[static_cast<unsigned char>(item.text[at])]; },
        [](const Keyed& item) { return std::size_t{item.size}; });
    for (auto first = items.begin(); first != items.end();) {
        auto last = std::next(first);
        while (last != items.end() && equalIgnoringCase(first->view(), last->view()))
            ++last;
        if (last - first > 1)
            std::sort(first, last, [](const Keyed& a, const Keyed& b) { return a.rank < b.rank; });
        first = last;
    }
}

}  // namespace

void sortIgnoringCase(std::string_view block, std::vector<TextSpan>& spans)
{
    // Ranked by their offsets, which keep the order the texts were added in.
    std::vector<Keyed> items;
    items.reserve(spans.size());
    for (const TextSpan& span : spans)
        items.push_back({block.data() + span.offset, span.size, span.offset});
    sortByText(items);
    for (std::size_t i = 0; i < items.size(); ++i)
        spans[i] = {items[i].rank, items[i].size};
}

void sortIgnoringCase(std::vector<std::string>& texts)
{
    std::vector<Keyed> items;
    items.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        items.push_back({texts[i].data(), static_cast<std::uint32_t>(texts[i].size()), static_cast<std::uint32_t>(i)});
    sortByText(items);
    std::vector<std::string> sorted;
    sorted.reserve(texts.size());
    for (const Keyed& item : items)
        sorted.push_back(std::move(texts[item.rank]));
    texts = std::move(sorted);
}

}  // namespace velmora
