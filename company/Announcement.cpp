/*
 * Builds the announcement in one string: a headline, the company block, then the program block.
 * appendEntries writes the separator before each entry, so a block ends without a line break and
 * the caller decides what follows. Empty fields keep their label, so the layout does not depend on
 * what is filled in.
 */
#include "Announcement.h"

#include "storage/LineFile.h"

#include <initializer_list>
#include <utility>

namespace velmora {

namespace {

using Entry = std::pair<std::string_view, std::string_view>;  // label, value

// Each entry on its own line, the block starting on a new line.
void appendEntries(std::string& text, std::string_view separator, std::initializer_list<Entry> entries)
{
    for (const auto& [label, value] : entries) {
        text += separator;
        text += label;
        text += value;
    }
}

}  // namespace

std::string announcementText(const AnnouncementSource& s)
{
    std::string text;
    // Only a first guess at the size, counting the two long descriptions in full; the string still
    // grows when the other fields need more.
    text.reserve(1024 + s.app200.size() + s.app500.size());
    text.append(s.coName).append(" is pleased to announce the release of ").append(s.appName);
    text.append(" v.").append(s.appVer).append(crlf);
    text.append(s.appOneLine).append(crlf);

    // The line above already ended in a break, so the first separator leaves one empty line before
    // the block.
    appendEntries(text, crlf, {
        {"Company Name:", s.coName},
        {"Address 1:", s.coAdd1},
        {"Address 2:", s.coAdd2},
        {"Phone:", s.coPhone},
        {"Fax:", s.coFax},
        {"Company's URL:", s.coURL},
        {"Contact Person:", s.coContact},
        {"Contact EMail:", s.coEmail},
    });
    // Ends the e-mail line; the double break that follows then leaves two empty lines.
    text.append(crlf);

    // The program block puts an empty line before every entry.
    const std::string doubleBreak = std::string(crlf) + std::string(crlf);
    appendEntries(text, doubleBreak, {
        {"Program Name:", s.appName},
        {"Version:", s.appVer},
        {"Type:", s.appStatus},
        {"Release Date:", s.appRelease},
    });
    // Written apart from the entries because "kb" follows the value.
    text.append(doubleBreak).append("Size:").append(s.appKB).append("kb");
    appendEntries(text, doubleBreak, {
        {"Cost:", s.appCost},
        {"Suggested Category:", s.appCategory},
        {"One Line Description:", s.appOneLine},
        {"200 Byte Description:", s.app200},
        {"500 Byte Description:", s.app500},
        {"Primary Download URL:", s.appPrimaryDL},
        {"Secondary Download URL:", s.appSecondaryDL},
        {"Screen Shot URL:", s.appScreenShotDL},
        {"Supported Platform(s):", s.appPlatform},
        {"System Requirements:", s.appSysReq},
    });
    return text;
}

}  // namespace velmora
