#include "DistributionList.h"

#include "sites/SiteRecord.h"
#include "storage/LineFile.h"
#include "storage/SpaceMap.h"
#include "storage/Text.h"
#include "tracking/HistoryLine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace velmora {

namespace {

// A site's address fills at most its field; a longer history address can
// match no site and is not kept.
constexpr std::size_t longestAddress = SiteRecord::tech.width;

std::uint64_t word64(const char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t word32(const char* bytes)
{
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Short texts are read as two words that may overlap, never past their end:
// calls on any text of 1 to 16 bytes take the same few loads.
template <class Take>
[[gnu::always_inline]] inline void wordPairs(const char* text, std::size_t size, Take take)
{
    std::size_t at = 0;
    for (; at + 16 < size; at += 16)
        take(word64(text + at), word64(text + at + 8));
    const std::size_t rest = size - at;
    const char* tail = text + at;
    if (rest >= 8)
        take(word64(tail), word64(tail + rest - 8));
    else if (rest >= 4)
        take(word32(tail), word32(tail + rest - 4));
    else if (rest > 0)
        take(std::uint64_t(static_cast<unsigned char>(tail[0])) |
                 std::uint64_t(static_cast<unsigned char>(tail[rest / 2])) << 8 |
                 std::uint64_t(static_cast<unsigned char>(tail[rest - 1])) << 16,
             0);
}

// The two products of a step do not wait for each other nor for the hash so
// far, so a long address costs little more than a short one.
[[gnu::always_inline]] inline std::uint64_t hashOf(std::string_view text)
{
    std::uint64_t hash = text.size() * 0x9E3779B97F4A7C15ull;
    wordPairs(text.data(), text.size(), [&hash](std::uint64_t a, std::uint64_t b) {
        hash = std::rotl(hash, 23) + ((a ^ 0xA0761D6478BD642Full) * 0xFF51AFD7ED558CCDull ^
                                      (b ^ 0xE7037ED1A0B428DBull) * 0xC4CEB9FE1A85EC53ull);
    });
    hash ^= hash >> 31;
    hash *= 0xD6E8FEB86659FD93ull;
    return hash ^ (hash >> 32);
}

// a and b hold size bytes each; inline, since the addresses are short and a
// library call would cost more than the comparison.
bool sameText(const char* a, const char* b, std::size_t size)
{
    std::uint64_t differ = 0;
    for (std::size_t at = 0; at + 8 < size; at += 8)
        differ |= word64(a + at) ^ word64(b + at);
    if (size >= 8)
        return (differ | (word64(a + size - 8) ^ word64(b + size - 8))) == 0;
    if (size >= 4)
        return ((word32(a) ^ word32(b)) | (word32(a + size - 4) ^ word32(b + size - 4))) == 0;
    return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
}

// The addresses of a history: open addressing with linear probing in one
// table of 64-bit slots. A slot packs where its address lies in the history
// with the high bits of the address's hash, so the table stays small and most
// slots that do not match are passed over without reading the history.
class AddressSet {
public:
    AddressSet(std::string_view history, std::size_t count) : history_(history.data())
    {
        // Offsets point into memory, so they leave the high bits free for
        // the tag on any machine.
        const int taken = sizeBits + std::bit_width(history.size());
        tagMask_ = taken >= 64 ? 0 : ~std::uint64_t{0} << taken;
        std::size_t capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        slots_.resize(capacity);
        mask_ = capacity - 1;
    }

    // Where an address lies: its offset in the history and its size.
    static std::uint64_t place(std::size_t offset, std::size_t size) { return std::uint64_t{offset} << sizeBits | size; }

    // Equal addresses take slots of their own and a lookup stops at the
    // first, so an insert compares nothing.
    void insert(std::uint64_t hash, std::uint64_t place)
    {
        std::size_t i = hash & mask_;
        while (slots_[i])
            i = (i + 1) & mask_;
        slots_[i] = (hash & tagMask_) | place;
    }

    // address holds 1 to longestAddress bytes.
    bool contains(std::string_view address, std::uint64_t hash) const
    {
        const std::uint64_t wanted = (hash & tagMask_) | address.size();
        const std::uint64_t compared = tagMask_ | sizeMask;
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const std::uint64_t slot = slots_[i];
            if (!slot)
                return false;
            if (((slot ^ wanted) & compared) == 0 && sameText(addressOf(slot), address.data(), address.size()))
                return true;
        }
    }

    // Lookups and inserts in a long history miss the cache on the table.
    // Told of a batch of them ahead, the processor fetches them all at once
    // instead of one after another.
    void prefetchSlot(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

private:
    static constexpr int sizeBits = 7;  // 0 marks an empty slot
    static constexpr std::uint64_t sizeMask = (std::uint64_t{1} << sizeBits) - 1;
    static_assert(longestAddress <= sizeMask);

    const char* addressOf(std::uint64_t slot) const { return history_ + ((slot & ~tagMask_) >> sizeBits); }

    const char* history_;
    std::uint64_t tagMask_;
    std::vector<std::uint64_t> slots_;
    std::size_t mask_;
};

}  // namespace

// What one reading of the history tells about every site at once.
struct HistorySummary {
    AddressSet addresses;
    bool hasLines = false;
    bool startsShort = false;  // the first line carries no address
    bool anyAddress = false;
};

namespace {

HistorySummary summarize(std::string_view history)
{
    struct Found {
        std::uint64_t hash;
        std::uint64_t place;
    };
    // The addresses are gathered first: their count sizes the table, and
    // each insert can then ask ahead for the slot of a later one. A line
    // with an address holds more than the prefix and ends in a line break
    // unless it is the last, which bounds the count.
    std::vector<Found> found;
    found.reserve(history.size() / (historyPrefixLength + 2) + 1);
    bool hasLines = false, startsShort = false, anyAddress = false;
    forEachLine(history, [&](std::string_view whole) {
        const std::string_view line = trimFew(whole);
        const bool carriesAddress = line.size() > historyPrefixLength;
        if (!hasLines)
            startsShort = !carriesAddress;
        hasLines = true;
        if (carriesAddress) {
            anyAddress = true;
            const std::string_view address = line.substr(historyPrefixLength);
            if (address.size() <= longestAddress)
                found.push_back({hashOf(address), AddressSet::place(static_cast<std::size_t>(address.data() - history.data()), address.size())});
        }
    });
    HistorySummary summary{AddressSet(history, found.size()), hasLines, startsShort, anyAddress};
    constexpr std::size_t ahead = 16;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i + ahead < found.size())
            summary.addresses.prefetchSlot(found[i + ahead].hash);
        summary.addresses.insert(found[i].hash, found[i].place);
    }
    return summary;
}

bool isRecorded(const HistorySummary& history, std::string_view address, std::uint64_t hash, bool firstSite)
{
    if (!address.empty())
        return history.addresses.contains(address, hash);
    if (!history.hasLines)
        return false;
    return firstSite ? history.startsShort : !history.anyAddress;
}

}  // namespace

UnrecordedSites::UnrecordedSites(std::string_view history)
    : history_(std::make_unique<const HistorySummary>(summarize(history)))
{
}

UnrecordedSites::~UnrecordedSites() = default;

void UnrecordedSites::add(std::string_view records, TextList& entries)
{
    const AddressSet& addresses = history_->addresses;
    constexpr FixedText tech = SiteRecord::tech;
    auto recordAt = [records](std::size_t n) { return records.substr(n * SiteRecord::length, SiteRecord::length); };
    const std::size_t count = records.size() / SiteRecord::length;
    // A batch of sites is looked up in two rounds, so that the cache misses
    // on the table overlap. The sites left are then added in a round of
    // their own: which ones they are follows no pattern the processor could
    // guess, and a branch per site would be mispredicted about as often as
    // taken.
    constexpr std::size_t batch = 32;
    std::array<std::string_view, batch> address;
    std::array<std::uint64_t, batch> hash;
    for (std::size_t first = 0; first < count; first += batch) {
        const std::size_t size = std::min(batch, count - first);
        for (std::size_t j = 0; j < size; ++j) {
            // Trimmed from a mask of the field's spaces, without walking them.
            const char* field = recordAt(first + j).data() + tech.offset;
            address[j] = SpaceMap<tech.width>(field).trimmed(field, 0, tech.width);
            hash[j] = hashOf(address[j]);
            addresses.prefetchSlot(hash[j]);
        }
        std::uint64_t left = 0;
        for (std::size_t j = 0; j < size; ++j, ++sitesSeen_)
            left |= std::uint64_t{!isRecorded(*history_, address[j], hash[j], sitesSeen_ == 0)} << j;
        for (; left; left &= left - 1)
            appendSiteEntry(entries, recordAt(first + std::countr_zero(left)));
    }
}

TextList distributionEntries(std::string_view siteRecords, std::string_view history)
{
    UnrecordedSites unrecorded(history);
    TextList entries;
    unrecorded.add(siteRecords, entries);
    return entries;
}

std::string allSubmittedEntry(std::string_view currentProgram, std::string_view venue)
{
    return std::string(currentProgram) + " has been submitted to all available " + std::string(venue) +
           " sites!";
}

}  // namespace velmora
