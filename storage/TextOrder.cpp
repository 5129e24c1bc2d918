#include "TextOrder.h"

#include "Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

namespace {

std::uint64_t eightBytesAt(const char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether text starts with exactly the bytes of head. Inline: the sort
// asks it once per text.
inline bool startsExactly(std::string_view text, std::string_view head)
{
    if (text.size() < head.size())
        return false;
    if (head.size() < 8 || head.size() > 16)
        return text.substr(0, head.size()) == head;
    // A head as long as "http://www." in two words, which may overlap.
    const std::size_t last = head.size() - 8;
    return eightBytesAt(text.data()) == eightBytesAt(head.data()) &&
           eightBytesAt(text.data() + last) == eightBytesAt(head.data() + last);
}

// Whether text starts with head ignoring case.
bool startsIgnoringCase(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && equalIgnoringCase(text.substr(0, head.size()), head);
}

// How many leading bytes a and b share, ignoring case.
std::size_t sharedBytes(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Equal bytes are equal ignoring case too: skip them in words.
    while (i + 8 <= n && eightBytesAt(a.data() + i) == eightBytesAt(b.data() + i))
        i += 8;
    while (i < n && upperCaseTable[static_cast<unsigned char>(a[i])] == upperCaseTable[static_cast<unsigned char>(b[i])])
        ++i;
    return i;
}

// How many leading bytes the texts at every step-th position share with the
// first, ignoring case.
template <class Texts>
std::size_t sharedHead(const Texts& texts, std::size_t step)
{
    const std::string_view first = texts[0];
    std::size_t shared = first.size();
    for (std::size_t t = step; t < texts.size(); t += step) {
        const std::string_view head = first.substr(0, shared);
        if (!startsExactly(texts[t], head))  // as nearly every text does
            shared = sharedBytes(texts[t], head);
    }
    return shared;
}

constexpr std::uint64_t everyByte(unsigned char b) { return 0x0101010101010101ull * b; }

// A word of bytes as a number that orders as they do, the first byte high.
std::uint64_t firstByteHigh(std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap64(word);
    return word;
}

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
    return firstByteHigh(word);
}

// A text's place in the sort: sixteen upper-cased bytes from a depth in it
// (at first the end of the shared head) as numbers, which decide nearly every
// comparison, and which text it is.
struct Keyed {
    std::uint64_t high;   // bytes 0 to 7 from the depth
    std::uint64_t low;    // bytes 8 to 15
    std::uint32_t place;  // what the source numbers the text by, in list order
    std::uint32_t size;   // the text's size, where the source needs it
};

// Keys naming their texts by position in the list.
template <class Texts>
struct ByPosition {
    const Texts& texts;
    std::uint32_t placeOf(std::size_t i, std::string_view) const { return static_cast<std::uint32_t>(i); }
    std::string_view textOf(const Keyed& k) const { return texts[k.place]; }
};

// Keys naming their texts by where they lie in a list's block, for a list
// in added order whose block the keys' numbers span: the sorted keys then
// give the new order without a look back at the list.
struct ByOffset {
    const TextList& texts;
    std::uint32_t placeOf(std::size_t, std::string_view text) const
    {
        return static_cast<std::uint32_t>(text.data() - texts.data());
    }
    std::string_view textOf(const Keyed& k) const { return {texts.data() + k.place, k.size}; }
};

constexpr unsigned keyDigits = 16;

// The key of text from depth on. Inline: it is made once per text in the
// sort's hottest loop.
inline Keyed keyedAt(std::string_view text, std::size_t depth, std::uint32_t place)
{
    const auto size = static_cast<std::uint32_t>(text.size());
#if defined(__SSE2__)
    if (depth + 16 <= text.size()) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + depth));
        if (_mm_movemask_epi8(bytes) == 0) {
            // Plain ASCII, the usual case: all sixteen bytes upper-cased at once.
            const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('a' - 1)),
                                                _mm_cmplt_epi8(bytes, _mm_set1_epi8('z' + 1)));
            bytes = _mm_sub_epi8(bytes, _mm_and_si128(lower, _mm_set1_epi8('a' - 'A')));
            std::uint64_t words[2];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(words), bytes);
            return {firstByteHigh(words[0]), firstByteHigh(words[1]), place, size};
        }
    }
#endif
    return {orderKey(text, depth), orderKey(text, depth + 8), place, size};
}

// The key's bytes, most significant first.
unsigned digitOf(const Keyed& k, unsigned digit)
{
    return digit < 8 ? (k.high >> (56 - 8 * digit)) & 0xFF : (k.low >> (120 - 8 * digit)) & 0xFF;
}

// Two key bytes from digit on as one number, the first byte high; digit is
// not 7, whose pair would span both numbers.
unsigned pairOf(const Keyed& k, unsigned digit)
{
    return digit < 8 ? (k.high >> (48 - 8 * digit)) & 0xFFFF : (k.low >> (112 - 8 * digit)) & 0xFFFF;
}

// Where the keys of a group, which share every byte before it, first differ
// (keyDigits when they are all equal), with the least and the greatest key
// as numbers: from there on their bytes, and pairs of bytes within one
// number, are the lowest and the highest in the group.
struct Spread {
    unsigned digit;
    Keyed least;
    Keyed most;
};

Spread spreadOf(std::uint64_t least, std::uint64_t most)
{
    return {static_cast<unsigned>(std::countl_zero(least ^ most)) / 8, {least, 0, 0, 0}, {most, 0, 0, 0}};
}

Spread spreadOf(const Keyed* keys, std::size_t count)
{
    std::uint64_t least = keys[0].high;
    std::uint64_t most = least;
    for (std::size_t i = 1; i < count; ++i) {
        least = std::min(least, keys[i].high);
        most = std::max(most, keys[i].high);
    }
    if (least != most)
        return spreadOf(least, most);
    least = most = keys[0].low;
    for (std::size_t i = 1; i < count; ++i) {
        least = std::min(least, keys[i].low);
        most = std::max(most, keys[i].low);
    }
    if (least == most)
        return {keyDigits, {}, {}};
    const Spread low = spreadOf(least, most);
    return {8 + low.digit, {0, least, 0, 0}, {0, most, 0, 0}};
}

// From this many keys on, one pass on two bytes at once is cheaper than two
// passes on one, as long as the pairs in use span few enough buckets.
constexpr std::size_t wideFrom = 2048;
// From this many keys on, a split on a byte looks whether it can take the
// next byte along.
constexpr std::size_t bothFrom = 256;

// Sorts keys by the whole order: keys, then the texts past them, then the
// place, which makes the result that of a stable sort.
template <class Source>
class KeyedSort {
public:
    explicit KeyedSort(const Source& source) : source_(source) {}

    // Sorts the keys of texts that agree ignoring case before depth, each
    // key holding the bytes from depth. keys and spare hold count keys each;
    // the result ends in spare when intoSpare, otherwise in keys, and the
    // other array's content is lost.
    void sort(Keyed* keys, Keyed* spare, std::size_t count, std::size_t depth, bool intoSpare) const;
    // The same for more than a few keys whose spread is known.
    void sort(Keyed* keys, Keyed* spare, std::size_t count, const Spread& spread, std::size_t depth,
              bool intoSpare) const;

private:
    bool less(const Keyed& a, const Keyed& b, std::size_t depth) const;
    void sortByComparing(const Keyed* keys, Keyed* into, std::size_t count, std::size_t depth) const;
    template <class BucketOf>
    void sortBuckets(Keyed* keys, Keyed* spare, std::size_t count, std::span<const std::uint32_t> sizes,
                     std::span<std::uint32_t> next, BucketOf bucketOf, std::size_t depth, bool intoSpare) const;
    template <class BucketOf>
    void sortOnBuckets(Keyed* keys, Keyed* spare, std::size_t count, std::size_t buckets, BucketOf bucketOf,
                       std::size_t depth, bool intoSpare) const;
    bool sortOnPairs(Keyed* keys, Keyed* spare, std::size_t count, const Spread& spread, std::size_t depth,
                     bool intoSpare) const;
    void sortPastKeys(Keyed* keys, Keyed* spare, std::size_t count, std::size_t depth, bool intoSpare) const;

    const Source& source_;
};

template <class Source>
bool KeyedSort<Source>::less(const Keyed& a, const Keyed& b, std::size_t depth) const
{
    if (a.high != b.high)
        return a.high < b.high;
    if (a.low != b.low)
        return a.low < b.low;
    // Equal ignoring case up to decided; a text that ends sooner is the other's head.
    const std::size_t decided = depth + keyDigits;
    const std::string_view x = source_.textOf(a);
    const std::string_view y = source_.textOf(b);
    if (x.size() <= decided || y.size() <= decided) {
        if (x.size() != y.size())
            return x.size() < y.size();
    } else if (lessIgnoringCase(x.substr(decided), y.substr(decided))) {
        return true;
    } else if (lessIgnoringCase(y.substr(decided), x.substr(decided))) {
        return false;
    }
    return a.place < b.place;
}

// Inserts the keys one by one into their place among those before them in
// into, which may be keys itself.
template <class Source>
void KeyedSort<Source>::sortByComparing(const Keyed* keys, Keyed* into, std::size_t count, std::size_t depth) const
{
    for (std::size_t i = 0; i < count; ++i) {
        const Keyed k = keys[i];
        std::size_t j = i;
        for (; j > 0 && less(k, into[j - 1], depth); --j)
            into[j] = into[j - 1];
        into[j] = k;
    }
}

// Lays the keys out in spare bucket by bucket, bucketOf numbering the
// buckets from 0 and sizes holding how many keys each gets, then sorts each
// bucket on. next is room for one position per bucket.
template <class Source>
template <class BucketOf>
void KeyedSort<Source>::sortBuckets(Keyed* keys, Keyed* spare, std::size_t count,
                                   std::span<const std::uint32_t> sizes, std::span<std::uint32_t> next,
                                   BucketOf bucketOf, std::size_t depth, bool intoSpare) const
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
            sort(spare + begin, keys + begin, size, depth, !intoSpare);
        begin += size;
    }
}

// The same step on the pair of bytes at the spread's digit and the next;
// false, having done nothing, when the pairs spread too far for their
// buckets to pay.
template <class Source>
bool KeyedSort<Source>::sortOnPairs(Keyed* keys, Keyed* spare, std::size_t count, const Spread& spread,
                                   std::size_t depth, bool intoSpare) const
{
    const unsigned digit = spread.digit;
    if (count < wideFrom || digit == 7 || digit + 1 >= keyDigits)
        return false;
    const unsigned lowest = pairOf(spread.least, digit);
    const std::size_t buckets = pairOf(spread.most, digit) - lowest + 1;
    if (buckets > 2 * count)
        return false;
    sortOnBuckets(keys, spare, count, buckets, [digit, lowest](const Keyed& k) { return pairOf(k, digit) - lowest; },
                  depth, intoSpare);
    return true;
}

// The bucket step for buckets many buckets, counted here.
template <class Source>
template <class BucketOf>
void KeyedSort<Source>::sortOnBuckets(Keyed* keys, Keyed* spare, std::size_t count, std::size_t buckets,
                                      BucketOf bucketOf, std::size_t depth, bool intoSpare) const
{
    std::vector<std::uint32_t> sizes(buckets);
    for (std::size_t i = 0; i < count; ++i)
        ++sizes[bucketOf(keys[i])];
    std::vector<std::uint32_t> next(buckets);
    sortBuckets(keys, spare, count, sizes, next, bucketOf, depth, intoSpare);
}

// For texts whose keys are all equal: those that end within the keys come
// first, shortest first, each being the head of the longer ones; the rest
// are keyed again from past the keys and sorted on.
template <class Source>
void KeyedSort<Source>::sortPastKeys(Keyed* keys, Keyed* spare, std::size_t count, std::size_t depth,
                                    bool intoSpare) const
{
    const std::size_t decided = depth + keyDigits;
    std::size_t ended = 0;
    std::size_t going = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text = source_.textOf(keys[i]);
        if (text.size() <= decided)
            keys[ended++] = keys[i];
        else
            spare[going++] = keyedAt(text, decided, keys[i].place);
    }
    std::sort(keys, keys + ended, [this](const Keyed& a, const Keyed& b) {
        const std::size_t x = source_.textOf(a).size();
        const std::size_t y = source_.textOf(b).size();
        return x != y ? x < y : a.place < b.place;
    });
    std::copy(spare, spare + going, keys + ended);
    if (going)
        sort(keys + ended, spare + ended, going, decided, intoSpare);
    if (intoSpare)
        std::copy(keys, keys + ended, spare);
}

// Up to this many keys are sorted by comparing them.
constexpr std::size_t smallBucket = 24;

// Most significant digit first: one counting pass on the first byte in
// which the keys differ splits them into buckets, each sorted on in turn,
// until a bucket is small enough to sort by comparing. The buckets are laid
// out in the other array, so each level moves the keys once.
template <class Source>
void KeyedSort<Source>::sort(Keyed* keys, Keyed* spare, std::size_t count, std::size_t depth, bool intoSpare) const
{
    if (count <= smallBucket) {
        sortByComparing(keys, intoSpare ? spare : keys, count, depth);
        return;
    }
    sort(keys, spare, count, spreadOf(keys, count), depth, intoSpare);
}

template <class Source>
void KeyedSort<Source>::sort(Keyed* keys, Keyed* spare, std::size_t count, const Spread& spread, std::size_t depth,
                            bool intoSpare) const
{
    if (spread.digit == keyDigits) {
        sortPastKeys(keys, spare, count, depth, intoSpare);
        return;
    }
    if (sortOnPairs(keys, spare, count, spread, depth, intoSpare))
        return;
    const unsigned digit = spread.digit;
    const unsigned lowest = digitOf(spread.least, digit);
    const unsigned span = digitOf(spread.most, digit) - lowest + 1;
    // Text bytes are mostly letters: only the buckets in use are counted and walked.
    std::array<std::uint32_t, 256> sizes;
    const std::span<std::uint32_t> used = std::span(sizes).first(span);
    std::fill(used.begin(), used.end(), 0);
    if (count >= bothFrom && digit % 8 != 7) {
        // Splitting on this byte and the next at once saves a level when
        // the next byte's values in use are few, as letters are.
        unsigned nextLeast = 255;
        unsigned nextMost = 0;
        for (std::size_t i = 0; i < count; ++i) {
            ++sizes[digitOf(keys[i], digit) - lowest];
            nextLeast = std::min(nextLeast, digitOf(keys[i], digit + 1));
            nextMost = std::max(nextMost, digitOf(keys[i], digit + 1));
        }
        const unsigned nextSpan = nextMost - nextLeast + 1;
        if (span * nextSpan <= 2 * count) {
            sortOnBuckets(keys, spare, count, span * nextSpan,
                          [=](const Keyed& k) {
                              return (digitOf(k, digit) - lowest) * nextSpan + digitOf(k, digit + 1) - nextLeast;
                          },
                          depth, intoSpare);
            return;
        }
    } else {
        for (std::size_t i = 0; i < count; ++i)
            ++sizes[digitOf(keys[i], digit) - lowest];
    }
    std::array<std::uint32_t, 256> next;
    sortBuckets(keys, spare, count, used, next, [digit, lowest](const Keyed& k) { return digitOf(k, digit) - lowest; },
                depth, intoSpare);
}

// The texts' keys from head on, in order, when every text starts with the
// first one's head bytes ignoring case; null otherwise.
template <class Source>
std::unique_ptr<Keyed[]> sortedKeys(const Source& source, std::size_t head)
{
    const auto& texts = source.texts;
    const std::string_view shared = std::string_view(texts[0]).substr(0, head);
    // Every key is written before it is read: no need to clear them first.
    auto keys = std::make_unique_for_overwrite<Keyed[]>(texts.size());
    // The least and greatest first numbers give the first step its spread
    // without a pass of its own.
    std::uint64_t least = UINT64_MAX;
    std::uint64_t most = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string_view text = texts[i];
        if (!startsExactly(text, shared) && !startsIgnoringCase(text, shared))
            return nullptr;
        keys[i] = keyedAt(text, head, source.placeOf(i, text));
        least = std::min(least, keys[i].high);
        most = std::max(most, keys[i].high);
    }
    auto spare = std::make_unique_for_overwrite<Keyed[]>(texts.size());
    const KeyedSort<Source> sorter(source);
    if (texts.size() <= smallBucket || least == most)
        sorter.sort(keys.get(), spare.get(), texts.size(), head, false);
    else
        sorter.sort(keys.get(), spare.get(), texts.size(), spreadOf(least, most), head, false);
    return keys;
}

// Calls take(key) with the key of each text in the order sortIgnoringCase
// puts them, first to last.
template <class Source, class Take>
void inKeyOrder(const Source& source, Take take)
{
    const auto& texts = source.texts;
    if (texts.empty())
        return;
    // The head of a few texts across the list is nearly always that of all,
    // and the keys are then made in the same pass that checks it.
    auto keys = sortedKeys(source, sharedHead(texts, std::max<std::size_t>(1, texts.size() / 16)));
    if (!keys)
        keys = sortedKeys(source, sharedHead(texts, 1));
    for (std::size_t i = 0; i < texts.size(); ++i)
        take(keys[i]);
}

// Calls take(i) with the position of each text in the order sortIgnoringCase
// puts them, first to last.
template <class Texts, class Take>
void inCaseFreeOrder(const Texts& texts, Take take)
{
    if (texts.size() > UINT32_MAX) {  // beyond the keys' positions; no list is that long
        std::vector<std::size_t> order(texts.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&texts](std::size_t a, std::size_t b) { return lessIgnoringCase(texts[a], texts[b]); });
        for (std::size_t i : order)
            take(i);
        return;
    }
    inKeyOrder(ByPosition<Texts>{texts}, [&take](const Keyed& k) { take(k.place); });
}

}  // namespace

void sortIgnoringCase(std::vector<std::string>& texts)
{
    std::vector<std::string> sorted;
    sorted.reserve(texts.size());
    inCaseFreeOrder(texts, [&](std::size_t i) { sorted.push_back(std::move(texts[i])); });
    texts = std::move(sorted);
}

void sortIgnoringCase(TextList& texts)
{
    if (texts.inAddedOrder() && texts.bytesUsed() <= UINT32_MAX && texts.size() <= UINT32_MAX) {
        texts.rearrange([&texts](auto place) {
            inKeyOrder(ByOffset{texts}, [&place](const Keyed& k) { place(k.place, k.size); });
        });
        return;
    }
    texts.reorder([&texts](auto take) { inCaseFreeOrder(texts, take); });
}

}  // namespace velmora
