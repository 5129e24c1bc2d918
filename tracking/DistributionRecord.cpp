#include "DistributionRecord.h"

#include "storage/LineFile.h"
#include "storage/Text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Calls line(begin, end, ended) for each line of text, in order: the
// offsets of its bytes before the '\n', and whether there was one (the last
// line may lack it). A history holds a line every few dozen bytes, so the
// line ends are found sixteen bytes at a time where the machine can, not by
// a library call per line.
template <class Line>
void forEachLine(std::string_view text, Line line)
{
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t lineStart = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    for (; size - at >= 16; at += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, newline)));
        for (; ends; ends &= ends - 1) {
            std::size_t end = at + static_cast<std::size_t>(std::countr_zero(ends));
            line(lineStart, end, true);
            lineStart = end + 1;
        }
    }
#endif
    for (;;) {
        const void* found = std::memchr(data + at, '\n', size - at);
        if (!found)
            break;
        std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        line(lineStart, end, true);
        lineStart = at = end + 1;
    }
    if (lineStart < size)
        line(lineStart, size, false);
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
    const char* const data = history.data();
    forEachLine(history, [&found, data](std::size_t begin, std::size_t end, bool ended) {
        // The line as a line reader gives it (CR LF or LF taken off), trimmed.
        if (ended && end != begin && data[end - 1] == '\r')
            --end;
        while (begin != end && data[begin] == ' ')
            ++begin;
        while (end != begin && data[end - 1] == ' ')
            --end;
        if (end - begin <= 5)
            return;
        std::size_t s = sectionOf(data + begin);
        std::string_view entry(data + begin + 5, end - begin - 5);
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
