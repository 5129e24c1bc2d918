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

bool lessIgnoringCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return upperBytes[static_cast<unsigned char>(x)] < upperBytes[static_cast<unsigned char>(y)];
    });
}

// Sorts items by text(item) ignoring case; items whose texts are equal
// ignoring case end in the order of rank(item). Boost's string sort reads
// each text's bytes upper-cased where they lie, so that no key is made for
// any text, and takes about 40 percent less time than std::stable_sort over
// upper-cased keys for a million site entries. It leaves equal texts in no
// particular order, so each run of them is put in rank order after it.
template <class Item, class Text, class Rank>
void sortByText(std::vector<Item>& items, Text text, Rank rank)
{
    boost::sort::spreadsort::string_sort(
        items.begin(), items.end(),
        [&text](const Item& item, std::size_t at) { return upperBytes[static_cast<unsigned char>(text(item)[at])]; },
        [&text](const Item& item) { return text(item).size(); },
        [&text](const Item& a, const Item& b) { return lessIgnoringCase(text(a), text(b)); });
    for (auto first = items.begin(); first != items.end();) {
        auto last = std::next(first);
        while (last != items.end() && equalIgnoringCase(text(*first), text(*last)))
            ++last;
        if (last - first > 1)
            std::sort(first, last, [&rank](const Item& a, const Item& b) { return rank(a) < rank(b); });
        first = last;
    }
}

}  // namespace

void sortIgnoringCase(std::string_view block, std::vector<TextSpan>& spans)
{
    sortByText(
        spans, [block](const TextSpan& span) { return block.substr(span.offset, span.size); },
        [](const TextSpan& span) { return span.offset; });
}

void sortIgnoringCase(std::vector<std::string>& texts)
{
    struct Indexed {
        std::string_view text;
        std::size_t index;
    };
    std::vector<Indexed> indexed;
    indexed.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        indexed.push_back({texts[i], i});
    sortByText(
        indexed, [](const Indexed& item) { return item.text; }, [](const Indexed& item) { return item.index; });
    std::vector<std::string> sorted;
    sorted.reserve(texts.size());
    for (const Indexed& item : indexed)
        sorted.push_back(std::move(texts[item.index]));
    texts = std::move(sorted);
}

}  // namespace velmora
