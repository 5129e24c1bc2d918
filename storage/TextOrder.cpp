#include "TextOrder.h"

#include "Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace velmora {

namespace {

std::uint64_t eightBytesAt(const char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace

namespace {

// How many leading bytes every text shares, ignoring case.
template <class Texts>
std::size_t sharedHead(const Texts& texts)
{
    const std::string_view first = texts[0];
    std::size_t shared = first.size();
    for (std::size_t t = 1; t < texts.size(); ++t) {
        const std::string_view text = texts[t];
        const std::size_t n = std::min(shared, text.size());
        std::size_t i = 0;
        // Equal bytes are equal ignoring case too: skip them in words.
        while (i + 8 <= n && eightBytesAt(text.data() + i) == eightBytesAt(first.data() + i))
            i += 8;
        while (i < n && upperCaseTable[static_cast<unsigned char>(text[i])] ==
                            upperCaseTable[static_cast<unsigned char>(first[i])])
            ++i;
        shared = i;
    }
    return shared;
}

constexpr std::uint64_t everyByte(unsigned char b) { return 0x0101010101010101ull * b; }

// Eight upper-cased bytes from offset as one number that orders as they do;
// past the end counts as byte 0, which sorts a text before its longer kin.
std::uint64_t orderKey(std::string_view text, std::size_t offset)
{
    std::uint64_t word = 0;
    if (offset + 8 <= text.size())
        word = eightBytesAt(text.data() + offset);
    else if (offset < text.size())
        std::memcpy(&word, text.data() + offset, text.size() - offset);
    if ((word & everyByte(0x80)) == 0) {
        // Plain ASCII, the usual case: upper-case all eight bytes at once.
        // No byte reaches 0x80, so the sums below never carry into the next.
        const std::uint64_t fromA = word + everyByte(0x80 - 'a');
        const std::uint64_t pastZ = word + everyByte(0x80 - 'z' - 1);
        word -= ((fromA & ~pastZ) & everyByte(0x80)) >> 2;
    } else {
        unsigned char bytes[8];
        std::memcpy(bytes, &word, 8);
        for (unsigned char& b : bytes)
            b = upperCaseTable[b];
        std::memcpy(&word, bytes, 8);
    }
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word;
}

// A text's place in the sort: the sixteen upper-cased bytes after the
// shared head as numbers, which decide nearly every comparison, and its
// position.
struct Keyed {
    std::uint64_t first;   // bytes 0 to 7 after the head
    std::uint64_t second;  // bytes 8 to 15
    std::uint32_t index;
};

constexpr unsigned keyDigits = 16;

// The key's bytes, most significant first.
unsigned digitOf(const Keyed& k, unsigned digit)
{
    return digit < 8 ? (k.first >> (56 - 8 * digit)) & 0xFF : (k.second >> (120 - 8 * digit)) & 0xFF;
}

// The whole order: keys, then the texts past the keys, then the position,
// which makes any sort by it stable.
template <class Texts>
class KeyedLess {
public:
    KeyedLess(const Texts& texts, std::size_t decided) : texts_(texts), decided_(decided) {}

    bool operator()(const Keyed& a, const Keyed& b) const
    {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        // Equal ignoring case up to decided; a text that ends sooner is the other's head.
        const std::string_view x = texts_[a.index];
        const std::string_view y = texts_[b.index];
        if (x.size() <= decided_ || y.size() <= decided_) {
            if (x.size() != y.size())
                return x.size() < y.size();
        } else if (lessIgnoringCase(x.substr(decided_), y.substr(decided_))) {
            return true;
        } else if (lessIgnoringCase(y.substr(decided_), x.substr(decided_))) {
            return false;
        }
        return a.index < b.index;
    }

private:
    const Texts& texts_;
    std::size_t decided_;
};

// Two key bytes from digit on as one number, the first byte high.
unsigned pairOf(const Keyed& k, unsigned digit)
{
    if (digit < 7)
        return (k.first >> (48 - 8 * digit)) & 0xFFFF;
    if (digit == 7)
        return static_cast<unsigned>((k.first & 0xFF) << 8 | k.second >> 56);
    return (k.second >> (112 - 8 * digit)) & 0xFFFF;
}

// The first key byte, from digit on, in which some keys differ; keyDigits
// when they are all equal. Every key shares the bytes before digit.
unsigned firstDifferingDigit(const Keyed* keys, std::size_t count, unsigned digit)
{
    if (digit < 8) {
        std::uint64_t differ = 0;
        for (std::size_t i = 1; i < count; ++i)
            differ |= keys[i].first ^ keys[0].first;
        if (differ)
            return static_cast<unsigned>(std::countl_zero(differ)) / 8;
    }
    std::uint64_t differ = 0;
    for (std::size_t i = 1; i < count; ++i)
        differ |= keys[i].second ^ keys[0].second;
    return differ ? 8 + static_cast<unsigned>(std::countl_zero(differ)) / 8 : keyDigits;
}

template <class Less>
void insertionSort(Keyed* keys, std::size_t count, const Less& less)
{
    for (std::size_t i = 1; i < count; ++i) {
        const Keyed k = keys[i];
        std::size_t j = i;
        for (; j > 0 && less(k, keys[j - 1]); --j)
            keys[j] = keys[j - 1];
        keys[j] = k;
    }
}

template <class Less>
void radixSort(Keyed* keys, Keyed* spare, std::size_t count, unsigned digit, bool intoSpare, const Less& less);

// Lays the keys out in spare bucket by bucket, bucketOf numbering the
// buckets from 0 and sizes holding how many keys each gets, then sorts each
// bucket on from nextDigit. next is room for one position per bucket.
template <class Less, class BucketOf>
void sortBuckets(Keyed* keys, Keyed* spare, std::size_t count, std::span<const std::uint32_t> sizes,
                 std::span<std::uint32_t> next, BucketOf bucketOf, unsigned nextDigit, bool intoSpare, const Less& less)
{
    std::uint32_t start = 0;
    for (std::size_t b = 0; b < sizes.size(); ++b) {
        next[b] = start;
        start += sizes[b];
    }
    for (std::size_t i = 0; i < count; ++i)
        spare[next[bucketOf(keys[i])]++] = keys[i];
    std::size_t begin = 0;
    for (std::uint32_t size : sizes) {
        if (size)
            radixSort(spare + begin, keys + begin, size, nextDigit, !intoSpare, less);
        begin += size;
    }
}

// From this many keys on, one pass on two bytes at once is cheaper than two
// passes on one, as long as the pairs in use span few enough buckets.
constexpr std::size_t wideFrom = 16384;

// The same step on the pair of bytes at digit and digit + 1; false, having
// done nothing, when the pairs spread too far for their buckets to pay.
template <class Less>
bool sortOnPairs(Keyed* keys, Keyed* spare, std::size_t count, unsigned digit, bool intoSpare, const Less& less)
{
    unsigned lowest = 0xFFFF;
    unsigned highest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned pair = pairOf(keys[i], digit);
        lowest = std::min(lowest, pair);
        highest = std::max(highest, pair);
    }
    const std::size_t buckets = highest - lowest + 1;
    if (buckets > 4 * count)
        return false;
    auto bucketOf = [digit, lowest](const Keyed& k) { return pairOf(k, digit) - lowest; };
    std::vector<std::uint32_t> sizes(buckets);
    for (std::size_t i = 0; i < count; ++i)
        ++sizes[bucketOf(keys[i])];
    std::vector<std::uint32_t> next(buckets);
    sortBuckets(keys, spare, count, sizes, next, bucketOf, digit + 2, intoSpare, less);
    return true;
}

// Most significant digit first: one counting pass on the first byte in
// which the keys differ splits them into buckets, each sorted on in turn,
// until a bucket is small enough to sort by comparing. The buckets are laid
// out in the other array, so each level moves the keys once; intoSpare says
// in which of the two this call's result must end.
template <class Less>
void radixSort(Keyed* keys, Keyed* spare, std::size_t count, unsigned digit, bool intoSpare, const Less& less)
{
    constexpr std::size_t smallBucket = 24;
    if (count > smallBucket)
        digit = firstDifferingDigit(keys, count, digit);
    if (count <= smallBucket || digit == keyDigits) {
        if (count <= smallBucket)
            insertionSort(keys, count, less);
        else
            std::sort(keys, keys + count, less);
        if (intoSpare)
            std::copy(keys, keys + count, spare);
        return;
    }
    if (count >= wideFrom && digit + 1 < keyDigits && sortOnPairs(keys, spare, count, digit, intoSpare, less))
        return;
    std::array<std::uint32_t, 256> sizes{};
    unsigned lowest = 255;
    unsigned highest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned b = digitOf(keys[i], digit);
        ++sizes[b];
        lowest = std::min(lowest, b);
        highest = std::max(highest, b);
    }
    // Text bytes are mostly letters: only the buckets in use are walked.
    std::array<std::uint32_t, 256> next;
    sortBuckets(keys, spare, count, std::span(sizes).subspan(lowest, highest - lowest + 1), next,
                [digit, lowest](const Keyed& k) { return digitOf(k, digit) - lowest; }, digit + 1, intoSpare, less);
}

// The positions of texts in the order sortIgnoringCase puts them.
template <class Texts>
std::vector<std::size_t> orderIgnoringCase(const Texts& texts)
{
    std::vector<std::size_t> order(texts.size());
    if (texts.size() > UINT32_MAX) {  // beyond the keys' positions; no list is that long
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&texts](std::size_t a, std::size_t b) { return lessIgnoringCase(texts[a], texts[b]); });
        return order;
    }
    if (texts.size() < 2) {
        if (!texts.empty())
            order[0] = 0;
        return order;
    }
    const std::size_t head = sharedHead(texts);
    // Every key is written before it is read: no need to clear them first.
    auto keys = std::make_unique_for_overwrite<Keyed[]>(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view text = texts[i];
        keys[i] = {orderKey(text, head), orderKey(text, head + 8), static_cast<std::uint32_t>(i)};
    }
    auto spare = std::make_unique_for_overwrite<Keyed[]>(texts.size());
    radixSort(keys.get(), spare.get(), texts.size(), 0, false, KeyedLess<Texts>(texts, head + keyDigits));
    for (std::size_t i = 0; i < texts.size(); ++i)
        order[i] = keys[i].index;
    return order;
}

}  // namespace

void sortIgnoringCase(std::vector<std::string>& texts)
{
    const std::vector<std::size_t> order = orderIgnoringCase(texts);
    std::vector<std::string> sorted;
    sorted.reserve(texts.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(texts[i]));
    texts = std::move(sorted);
}

void sortIgnoringCase(TextList& texts) { texts.reorder(orderIgnoringCase(texts)); }

}  // namespace velmora
