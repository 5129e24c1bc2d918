#include "SiteRecord.h"

#include "storage/SpaceMap.h"
#include "storage/Text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

std::string SiteRecord::encode(std::string_view techText, std::string_view nickText)
{
    std::string record(length, ' ');
    tech.store(record, trim(techText));
    nick.store(record, trim(nickText));
    return record;
}

std::string siteListFileName(std::string_view venue) { return std::string(venue) + ".lst"; }

namespace {

constexpr char separatorBetweenSpaces[] = {' ', siteSeparator, ' '};

// Copies text, the trimmed part of a field of Width bytes starting at field,
// to out and returns where it ends there. A text that starts the field (as
// every saved one does) is copied with the field's first Usual bytes, and
// only when longer with the rest: copies of sizes known here, and so a few
// moves instead of a call. What comes past the text is overwritten next.
template <std::size_t Width, std::size_t Usual>
char* copyTrimmed(char* out, std::string_view text, const char* field)
{
    static_assert(Usual <= Width);
    if (text.data() == field) {
        std::memcpy(out, field, Usual);
        if (text.size() > Usual)
            std::memcpy(out + Usual, field + Usual, Width - Usual);
    } else {
        std::memcpy(out, text.data(), text.size());
    }
    return out + text.size();
}

#if defined(__SSE2__)
inline __m128i sixteenAt(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

// A bit per byte of chunk, set where it is not a space.
inline std::uint64_t nonSpaces(__m128i chunk)
{
    return static_cast<std::uint64_t>(~_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '))) & 0xFFFF);
}

// Where bytes [From, To) are spaces, as a mask of sixteen lanes each set
// only if every byte at that lane's distance from the ends is one; the last
// sixteen may overlap the others.
template <std::size_t From, std::size_t To>
__m128i spacesWithin(const char* bytes)
{
    static_assert(To - From >= 16);
    __m128i same = _mm_cmpeq_epi8(sixteenAt(bytes + To - 16), _mm_set1_epi8(' '));
#pragma GCC unroll 8
    for (std::size_t at = From; at + 16 < To; at += 16)
        same = _mm_and_si128(same, _mm_cmpeq_epi8(sixteenAt(bytes + at), _mm_set1_epi8(' ')));
    return same;
}

// The entry of a record whose address starts its field and ends within 48
// bytes, and whose comments start theirs and end within 32, as nearly every
// saved record's do: the fields' heads are copied whole from registers, and
// only the spaces past them are checked, with one branch for all of it.
// False, having done nothing, for any other record.
inline bool appendUsualEntry(TextList& list, const char* bytes)
{
    constexpr std::size_t nick = SiteRecord::nick.offset;
    static_assert(SiteRecord::tech.offset == 0 && nick == 100 && SiteRecord::length == 200);
    const __m128i tech0 = sixteenAt(bytes), tech1 = sixteenAt(bytes + 16), tech2 = sixteenAt(bytes + 32);
    const __m128i nick0 = sixteenAt(bytes + nick), nick1 = sixteenAt(bytes + nick + 16);
    const std::uint64_t techBytes = nonSpaces(tech0) | nonSpaces(tech1) << 16 | nonSpaces(tech2) << 32;
    const std::uint64_t nickBytes = nonSpaces(nick0) | nonSpaces(nick1) << 16;
    const __m128i tails = _mm_and_si128(spacesWithin<48, nick>(bytes), spacesWithin<nick + 32, 200>(bytes));
    if ((techBytes & nickBytes & 1) == 0 || _mm_movemask_epi8(tails) != 0xFFFF)
        return false;
    // Bit 0 is set in both masks, so the texts' ends are well defined.
    const auto techSize = static_cast<std::size_t>(64 - std::countl_zero(techBytes));
    const auto nickSize = static_cast<std::size_t>(64 - std::countl_zero(nickBytes));
    char* begin = list.room(48 + sizeof separatorBetweenSpaces + 32);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(begin), tech0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(begin + 16), tech1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(begin + 32), tech2);
    char* out = begin + techSize;
    std::memcpy(out, separatorBetweenSpaces, sizeof separatorBetweenSpaces);
    out += sizeof separatorBetweenSpaces;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), nick0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), nick1);
    list.commit(techSize + sizeof separatorBetweenSpaces + nickSize);
    return true;
}
#endif

}  // namespace

std::string siteEntryText(std::string_view record)
{
    TextList one;
    appendSiteEntry(one, record);
    return std::string(one[0]);
}

namespace {

// Any record. Kept out of line, so that the usual one is added without
// its setting up.
[[gnu::noinline]] void appendAnyEntry(TextList& list, std::string_view record)
{
    const std::string_view between(separatorBetweenSpaces, sizeof separatorBetweenSpaces);
    if (record.size() != SiteRecord::length) {
        list.push_back({trim(SiteRecord::tech.read(record)), between, trim(SiteRecord::nick.read(record))});
        return;
    }
    // Both fields trimmed from one look at the whole record: the list
    // commands do this for every site.
    constexpr FixedText tech = SiteRecord::tech;
    constexpr FixedText nick = SiteRecord::nick;
    const char* bytes = record.data();
    const SpaceMap<SiteRecord::length> spaces(bytes);
    char* begin = list.room(tech.width + between.size() + nick.width);
    // Most addresses fit in 48 bytes and most comments in 32.
    char* out = copyTrimmed<tech.width, 48>(begin, spaces.trimmed(bytes, tech.offset, tech.width), bytes + tech.offset);
    out = std::copy(between.begin(), between.end(), out);
    out = copyTrimmed<nick.width, 32>(out, spaces.trimmed(bytes, nick.offset, nick.width), bytes + nick.offset);
    list.commit(static_cast<std::size_t>(out - begin));
}

}  // namespace

void appendSiteEntry(TextList& list, std::string_view record)
{
#if defined(__SSE2__)
    if (record.size() == SiteRecord::length && appendUsualEntry(list, record.data()))
        return;
#endif
    appendAnyEntry(list, record);
}

void splitSiteEntry(std::string& whole, std::string& tech, std::string& nick)
{
    whole = trimmed(whole);
    tech.clear();
    nick.clear();
    // Only positions 1 to 103 are searched; without a separator there, i ends
    // at 104 and the character at 104 belongs to neither part.
    std::size_t i = 1;
    for (; i <= 103; ++i) {
        if (i <= whole.size() && whole[i - 1] == siteSeparator)
            break;
        if (i <= whole.size())
            tech += whole[i - 1];
    }
    if (whole.size() > i)
        nick = trimmed(std::string_view(whole).substr(i));
}

}  // namespace velmora
