#include "SiteRecord.h"

#include "storage/SpaceMap.h"
#include "storage/Text.h"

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
    const SpaceMap<SiteRecord::length> spaces(record.data());
    list.push_back({spaces.trimmed(record.data(), SiteRecord::tech.offset, SiteRecord::tech.width), between,
                    spaces.trimmed(record.data(), SiteRecord::nick.offset, SiteRecord::nick.width)});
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
