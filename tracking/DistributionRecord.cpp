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

// In the order the report shows them: the first letter of the kind picks
// the outcome, the fourth the list.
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

// The section of a line starting with kind, or sections.size() for none.
// Worked out without branches: a history mixes the kinds at random, and a
// mispredicted branch per line costs more than the rest of its handling.
std::size_t sectionOf(const char* kind)
{
    std::size_t s = (kind[0] == 'N' ? 2 : 0) + (kind[3] == 'M' ? 1 : 0);
    std::uint32_t code;
    std::memcpy(&code, kind, sizeof code);
    return code == kindCodes[s] ? s : sections.size();
}

// The date, ": " and the address of every line of each kind, in file order;
// a line of none of the kinds shows nowhere. Views into the history, so a
// long history is copied once, into the report.
struct SectionEntries {
    std::array<std::vector<std::string_view>, sections.size() + 1> entries;  // the last: of no kind
    std::size_t bytes = 0;  // of the shown entries, each with the line end before it
};

SectionEntries sectionEntries(std::string_view history)
{
    SectionEntries found;
    forEachLine(history, [&found](std::string_view line) {
        line = trim(line);
        if (line.size() <= 5)
            return;
        std::size_t s = sectionOf(line.data());
        std::string_view entry = line.substr(5);
        found.entries[s].push_back(entry);
        found.bytes += s < sections.size() ? crlf.size() + entry.size() : 0;
    });
    return found;
}

// Copies entries into place one after another, each after a line end.
// Short entries are moved in whole blocks, reaching past their end into the
// history and into room the report keeps after its text; each later piece
// overwrites what a block put past the piece before it.
constexpr std::size_t blockBytes = 64;

char* putEntries(char* at, const std::vector<std::string_view>& entries, const char* historyEnd)
{
    for (std::string_view entry : entries) {
        std::memcpy(at, crlf.data(), crlf.size());
        at += crlf.size();
        if (entry.size() <= blockBytes && static_cast<std::size_t>(historyEnd - entry.data()) >= blockBytes) {
            for (std::size_t k = 0; k < blockBytes; k += 16)
                std::memcpy(at + k, entry.data() + k, 16);
        } else {
            std::memcpy(at, entry.data(), entry.size());
        }
        at += entry.size();
    }
    return at;
}

}  // namespace

std::string distributionRecord(std::string_view program, std::string_view date, const RecordSheet& sheet,
                               std::string_view history)
{
    const SectionEntries found = sectionEntries(history);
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

    std::size_t length = text.size() + found.bytes;
    for (std::size_t s = 0; s < sections.size(); ++s)
        length += (s == 0 ? 2 : 4) + sections[s].heading.size() + 2;
    // Written into place: a long history makes tens of thousands of pieces.
    std::size_t at = text.size();
    text.resize(length + blockBytes);
    char* put = text.data() + at;
    const char* historyEnd = history.data() + history.size();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        std::string_view opening = s == 0 ? "\r\n" : "\r\n\r\n";
        for (std::string_view piece : {opening, sections[s].heading, crlf}) {
            std::memcpy(put, piece.data(), piece.size());
            put += piece.size();
        }
        put = putEntries(put, found.entries[s], historyEnd);
    }
    text.resize(length);
    return text;
}

}  // namespace velmora
