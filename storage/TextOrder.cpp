#include "TextOrder.h"

#include "Text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace velmora {

namespace {

std::string joined(const std::vector<std::string>& texts)
{
    std::size_t total = 0;
    for (const std::string& text : texts)
        total += text.size();
    std::string all;
    all.reserve(total);
    for (const std::string& text : texts)
        all += text;
    return all;
}

}  // namespace

void sortIgnoringCase(std::vector<std::string>& texts)
{
    // Each text is upper-cased once, not twice in every one of the sort's
    // n log n comparisons, and all the keys lie in one block of memory,
    // which the comparisons read far faster than one allocation per key.
    const std::string keys = upperCase(joined(texts));

    struct Keyed {
        std::string_view key;
        std::size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(texts.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        keyed.push_back({std::string_view(keys).substr(start, texts[i].size()), i});
        start += texts[i].size();
    }
    // std::string_view compares its bytes as unsigned.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

    std::vector<std::string> sorted;
    sorted.reserve(texts.size());
    for (const Keyed& k : keyed)
        sorted.push_back(std::move(texts[k.index]));
    texts = std::move(sorted);
}

}  // namespace velmora
