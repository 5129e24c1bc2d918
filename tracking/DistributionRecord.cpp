#include "DistributionRecord.h"

#include "storage/LineFile.h"
#include "storage/Text.h"

#include <array>

namespace velmora {

namespace {

struct Section {
    std::string_view kind;
    std::string_view heading;
};

// In the order the report shows them.
constexpr std::array<Section, 4> sections{{
    {"OK W", "Successful website submissions: "},
    {"OK M", "Successful email submissions: "},
    {"NO W", "Failed / Passed Over website submissions: "},
    {"NO M", "Failed / Passed Over email submissions: "},
}};

// The date, ": " and the address of every line of each kind, in file order;
// a line of none of the kinds shows nowhere.
std::array<std::string, 4> sectionEntries(std::string_view history)
{
    std::array<std::string, 4> entries;
    LineReader lines(history);
    while (!lines.atEnd()) {
        std::string_view line = trim(lines.next());
        if (line.size() <= 5)
            continue;
        for (std::size_t s = 0; s < sections.size(); ++s) {
            if (line.starts_with(sections[s].kind)) {
                entries[s].append(crlf);
                entries[s].append(line.substr(5));
                break;
            }
        }
    }
    return entries;
}

}  // namespace

std::string distributionRecord(std::string_view program, std::string_view date, const RecordSheet& sheet,
                               std::string_view history)
{
    std::string text;
    text.append("Distribution record for ").append(trim(program)).append(" as of ").append(date).append(crlf);
    struct SheetLine {
        std::string_view label, value, unit;
    };
    const SheetLine sheetLines[] = {
        {"Program Name:", sheet.name, ""},
        {"Version:", sheet.version, ""},
        {"Type:", sheet.type, ""},
        {"Release Date:", sheet.release, ""},
        {"Size:", sheet.kb, "kb"},
        {"Cost:", sheet.cost, ""},
        {"Short Description:", sheet.oneLine, ""},
        {"Download URL:", sheet.primaryDL, ""},
        {"Screen Shot URL:", sheet.screenShotDL, ""},
    };
    for (const SheetLine& line : sheetLines)
        text.append(crlf).append(line.label).append(line.value).append(line.unit);
    text.append(crlf);

    const std::array<std::string, 4> entries = sectionEntries(history);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        text.append(s == 0 ? "\r\n" : "\r\n\r\n");
        text.append(sections[s].heading).append(crlf).append(entries[s]);
    }
    return text;
}

}  // namespace velmora
