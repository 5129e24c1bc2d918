#include "DistributionRecord.h"

#include "storage/LineFile.h"
#include "storage/Text.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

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

std::uint32_t codeOf(std::string_view kind)
{
    std::uint32_t code;
    std::memcpy(&code, kind.data(), sizeof code);
    return code;
}

const std::array<std::uint32_t, 4> kindCodes{codeOf(sections[0].kind), codeOf(sections[1].kind),
                                             codeOf(sections[2].kind), codeOf(sections[3].kind)};

// The date, ": " and the address of every line of each kind, in file order;
// a line of none of the kinds shows nowhere. Views into the history, so a
// long history is copied once, into the report.
std::array<std::vector<std::string_view>, 4> sectionEntries(std::string_view history)
{
    std::array<std::vector<std::string_view>, 4> entries;
    LineReader lines(history);
    while (!lines.atEnd()) {
        std::string_view line = trim(lines.next());
        if (line.size() <= 5)
            continue;
        // The four kinds are four bytes each: compare them as numbers.
        std::uint32_t kind;
        std::memcpy(&kind, line.data(), sizeof kind);
        for (std::size_t s = 0; s < sections.size(); ++s) {
            if (kind == kindCodes[s]) {
                entries[s].push_back(line.substr(5));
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

    const auto entries = sectionEntries(history);
    std::size_t length = text.size();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        length += 4 + sections[s].heading.size() + 2;
        for (std::string_view entry : entries[s])
            length += 2 + entry.size();
    }
    // Written into place: a long history makes tens of thousands of pieces.
    std::size_t at = text.size();
    text.resize(length);
    auto put = [&text, &at](std::string_view piece) {
        std::memcpy(text.data() + at, piece.data(), piece.size());
        at += piece.size();
    };
    for (std::size_t s = 0; s < sections.size(); ++s) {
        put(s == 0 ? "\r\n" : "\r\n\r\n");
        put(sections[s].heading);
        put(crlf);
        for (std::string_view entry : entries[s]) {
            put(crlf);
            put(entry);
        }
    }
    text.resize(at);
    return text;
}

}  // namespace velmora
