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

// Where the entry of a trimmed history line starts: past the kind and the
// space after it.
constexpr std::size_t entryStart = 5;

void appendHeader(std::string& text, std::string_view program, std::string_view date, const RecordSheet& sheet)
{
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
}

}  // namespace

std::string distributionRecord(std::string_view program, std::string_view date, const RecordSheet& sheet,
                               std::string_view history)
{
    // One reading of the history sorts its lines into the sections, each a
    // line end and the line past its kind; a line of none of the kinds
    // shows nowhere.
    std::array<std::string, sections.size()> entries;
    forEachLine(history, [&entries](std::string_view whole) {
        const std::string_view line = trim(whole);
        if (line.size() <= entryStart)
            return;
        for (std::size_t s = 0; s < sections.size(); ++s) {
            if (line.starts_with(sections[s].kind)) {
                entries[s].append(crlf).append(line.substr(entryStart));
                return;
            }
        }
    });

    std::string text;
    appendHeader(text, program, date, sheet);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (s > 0)
            text.append(crlf);
        text.append(crlf).append(sections[s].heading).append(crlf).append(entries[s]);
    }
    return text;
}

}  // namespace velmora
