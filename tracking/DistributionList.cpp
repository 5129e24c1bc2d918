#include "DistributionList.h"

#include "sites/SiteRecord.h"
#include "storage/LineFile.h"
#include "storage/Text.h"
#include "tracking/HistoryLine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

// The addresses of a history: open addressing with linear probing in one
// small table, several times faster than a node-based set for the ten
// thousands of short keys a long history holds.
class AddressSet {
public:
    explicit AddressSet(std::size_t expected)
    {
        std::size_t capacity = 64;
        while (capacity < 2 * expected)
            capacity *= 2;
        slots_.resize(capacity);
    }

    void insert(std::string_view address)
    {
        if (address.size() > UINT32_MAX) {  // only to stay exact; no real line is that long
            huge_.push_back(address);
            return;
        }
        const std::uint64_t hash = hashOf(address);
        Slot& slot = find(address, hash);
        if (slot.data)
            return;
        slot = {address.data(), static_cast<std::uint32_t>(address.size()), tagOf(hash)};
        if (2 * ++count_ > slots_.size())
            grow();
    }

    bool contains(std::string_view address) const { return contains(address, hashOf(address)); }
    bool contains(std::string_view address, std::uint64_t hash) const
    {
        if (address.size() > UINT32_MAX)
            return std::find(huge_.begin(), huge_.end(), address) != huge_.end();
        return const_cast<AddressSet*>(this)->find(address, hash).data != nullptr;
    }

    // Lookups in a long list miss the cache twice each: on the table and
    // on the history line a slot points into. Asked for a batch of
    // addresses ahead of their lookups, the processor fetches them all at
    // once instead of one after another.
    void prefetchSlot(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }
    void prefetchAddress(std::uint64_t hash) const
    {
        const Slot& slot = slots_[hash & (slots_.size() - 1)];
        if (slot.data && slot.tag == tagOf(hash))
            __builtin_prefetch(slot.data);
    }

    static std::uint64_t hashOf(std::string_view text)
    {
        std::uint64_t hash = text.size() * 0x9E3779B97F4A7C15ull;
        std::size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        std::uint64_t rest = 0;
        for (std::size_t shift = 0; i < text.size(); ++i, shift += 8)
            rest |= std::uint64_t(static_cast<unsigned char>(text[i])) << shift;
        hash = (hash ^ rest) * 0xC4CEB9FE1A85EC53ull;
        return hash ^ (hash >> 29);
    }

private:
    struct Slot {
        const char* data = nullptr;  // empty slot; a stored address is never empty
        std::uint32_t size = 0;
        std::uint32_t tag = 0;       // the hash's high half, to skip most comparisons
    };
    static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    Slot& find(std::string_view address, std::uint64_t hash)
    {
        const std::size_t mask = slots_.size() - 1;
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (!slot.data || (slot.tag == tag && slot.size == address.size() &&
                               std::memcmp(slot.data, address.data(), address.size()) == 0))
                return slot;
        }
    }

    void grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.data) {
                std::string_view address(slot.data, slot.size);
                find(address, hashOf(address)) = slot;
            }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    std::vector<std::string_view> huge_;
};

}  // namespace

// What one reading of the history tells about every site at once.
struct HistorySummary {
    explicit HistorySummary(std::size_t expected) : addresses(expected) {}
    AddressSet addresses;
    bool hasLines = false;
    bool startsShort = false;  // the first line carries no address
    bool anyAddress = false;
};

namespace {

std::size_t lineCount(std::string_view text)
{
    std::size_t count = 1;
    for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, '\n', text.end() - p)));
         ++p)
        ++count;
    return count;
}

HistorySummary summarize(std::string_view history)
{
    HistorySummary summary(lineCount(history));
    forEachLine(history, [&summary](std::string_view whole) {
        std::string_view line = trim(whole);
        bool carriesAddress = line.size() > historyPrefixLength;
        if (!summary.hasLines)
            summary.startsShort = !carriesAddress;
        summary.hasLines = true;
        if (carriesAddress) {
            summary.anyAddress = true;
            summary.addresses.insert(line.substr(historyPrefixLength));
        }
    });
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
    auto recordAt = [records](std::size_t n) { return records.substr(n * SiteRecord::length, SiteRecord::length); };
    const std::size_t count = records.size() / SiteRecord::length;
    // A batch of sites is looked up in three rounds, so that the cache
    // misses of each round overlap.
    constexpr std::size_t batch = 16;
    std::array<std::string_view, batch> address;
    std::array<std::uint64_t, batch> hash;
    for (std::size_t first = 0; first < count; first += batch) {
        const std::size_t size = std::min(batch, count - first);
        for (std::size_t j = 0; j < size; ++j) {
            address[j] = trim(SiteRecord::tech.read(recordAt(first + j)));
            hash[j] = AddressSet::hashOf(address[j]);
            addresses.prefetchSlot(hash[j]);
        }
        for (std::size_t j = 0; j < size; ++j)
            addresses.prefetchAddress(hash[j]);
        for (std::size_t j = 0; j < size; ++j, ++sitesSeen_)
            if (!isRecorded(*history_, address[j], hash[j], sitesSeen_ == 0))
                appendSiteEntry(entries, recordAt(first + j));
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
