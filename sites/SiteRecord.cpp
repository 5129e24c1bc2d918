#include "SiteRecord.h"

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

void appendSiteEntryText(std::string& out, std::string_view record)
{
    out.append(trim(SiteRecord::tech.read(record)));
    out.append({' ', siteSeparator, ' '});
    out.append(trim(SiteRecord::nick.read(record)));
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
