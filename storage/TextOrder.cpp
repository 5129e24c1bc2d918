#include "TextOrder.h"

#include "Text.h"

#include <algorithm>
#include <cstddef>

namespace velmora {

void sortIgnoringCase(std::vector<std::string>& texts)
{
    // Each text is upper-cased once, not twice in every one of the sort's
    // n log n comparisons. std::string compares its bytes as unsigned.
    struct Keyed {
        std::string key;
        std::size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        keyed.push_back({upperCase(texts[i]), i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

    std::vector<std::string> sorted;
    sorted.reserve(texts.size());
    for (const Keyed& k : keyed)
        sorted.push_back(std::move(texts[k.index]));
    texts = std::move(sorted);
}

}  // namespace velmora
