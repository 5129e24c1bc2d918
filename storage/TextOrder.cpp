#include "TextOrder.h"

#include "Text.h"

#include <algorithm>
#include <cstdint>

namespace velmora {

std::vector<std::size_t> orderIgnoringCase(const std::vector<std::string_view>& texts)
{
    // Each text is upper-cased once, not twice in every one of the sort's
    // n log n comparisons, and all the keys lie in one block of memory,
    // which the comparisons read far faster than one allocation per key.
    std::size_t total = 0;
    for (std::string_view text : texts)
        total += text.size();
    std::string joined;
    joined.reserve(total);
    for (std::string_view text : texts)
        joined.append(text);
    const std::string keys = upperCase(joined);

    // Small, so that the sort moves little: where the key lies, and whose.
    // (A list here holds at most a million texts of at most 203 bytes.)
    struct Keyed {
        const char* key;
        std::uint32_t size;
        std::uint32_t index;
        std::string_view view() const { return {key, size}; }
    };
    std::vector<Keyed> keyed;
    keyed.reserve(texts.size());
    const char* at = keys.data();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        keyed.push_back({at, static_cast<std::uint32_t>(texts[i].size()), static_cast<std::uint32_t>(i)});
        at += texts[i].size();
    }
    // std::string_view compares its bytes as unsigned.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.view() < b.view(); });

    std::vector<std::size_t> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed)
        order.push_back(k.index);
    return order;
}

void sortIgnoringCase(std::vector<std::string>& texts)
{
    const std::vector<std::size_t> order = orderIgnoringCase(std::vector<std::string_view>(texts.begin(), texts.end()));
    std::vector<std::string> sorted;
    sorted.reserve(texts.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(texts[i]));
    texts = std::move(sorted);
}

}  // namespace velmora
