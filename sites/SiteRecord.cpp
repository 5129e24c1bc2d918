#include "SiteRecord.h"

#include "storage/SpaceMap.h"
#include "storage/Text.h"

#include <algorithm>
#include <cstring>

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

}  // namespace

std::string siteEntryText(std::string_view record)
{
    TextList one;
    appendSiteEntry(one, record);
    return std::string(one[0]);
}

void appendSiteEntry(TextList& list, std::string_view record)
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
