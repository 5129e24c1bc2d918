#include "DistributionRecord.h"

#include "storage/LineFile.h"
#include "storage/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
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

// The section a line starting with a kind's four letters would show in, and
// 1 in shown when it does start with one of the kinds. Worked out without
// branches: a history mixes the kinds at random, and a mispredicted branch
// per line costs more than the rest of its handling.
struct Kind {
    std::size_t section;
    std::size_t shown;
};

Kind kindOf(const char* line)
{
    const std::size_t s = (line[0] == 'N' ? 2 : 0) + (line[3] == 'M' ? 1 : 0);
    std::uint32_t code;
    std::memcpy(&code, line, sizeof code);
    return {s, code == kindCodes[s] ? std::size_t{1} : 0};
}

}  // namespace

// The sections' texts as the history is read. The first section goes into
// the report through a small buffer that stays in the processor's cache: a
// std::string can only be lengthened by clearing what it gains, and clearing
// megabytes before writing them costs about as much as the writing. The
// others are held in pieces until the sections before them are written:
// copying a line while it is at hand is cheaper than finding it again, and
// pieces never need copying to grow.
//
// Short entries are copied in whole blocks, reaching past their end into the
// history and into room every buffer keeps after its text; the next piece
// overwrites what a block put past the piece before it.
class DistributionRecordWriter::Sections {
public:
    explicit Sections(std::string& text) : text_(text)
    {
        at_[0] = buffer_.data();
        full_[0] = buffer_.data() + buffer_.size() - blockRoom;
        for (std::size_t s = 1; s < sections.size(); ++s)
            addPiece(s, firstPieceBytes);
    }

    // Entries are read in whole blocks up to the end of the history's piece
    // at hand.
    void reachUpTo(const char* historyEnd) { historyEnd_ = historyEnd; }

    // A line end and entry at the end of section s, kept when shown is 1 and
    // overwritten by the next one when it is 0: whether a line shows then
    // costs no branch.
    void add(std::size_t s, std::string_view entry, std::size_t shown)
    {
        if (at_[s] > full_[s]) [[unlikely]]
            makeRoom(s);
        char* const at = at_[s];
        if (entry.size() <= blockBytes && static_cast<std::size_t>(historyEnd_ - entry.data()) >= blockBytes) {
            std::memcpy(at, crlf.data(), crlf.size());
            std::memcpy(at + crlf.size(), entry.data(), 16);
            std::memcpy(at + crlf.size() + 16, entry.data() + 16, 16);
            std::memcpy(at + crlf.size() + 32, entry.data() + 32, 16);
            std::memcpy(at + crlf.size() + 48, entry.data() + 48, 16);
            at_[s] = at + (crlf.size() + entry.size()) * shown;
        } else if (shown) [[unlikely]] {
            putLong(s, entry);
        }
    }

    // The first section's rest, then each other section after its heading.
    void finish()
    {
        makeRoom(0);
        for (std::size_t s = 1; s < sections.size(); ++s) {
            pieces_[s].back().used = static_cast<std::size_t>(at_[s] - pieces_[s].back().bytes.get());
            text_.append("\r\n\r\n").append(sections[s].heading).append(crlf);
            for (const Piece& piece : pieces_[s])
                text_.append(piece.bytes.get(), piece.used);
        }
    }

private:
    static constexpr std::size_t blockBytes = 64;
    static constexpr std::size_t blockRoom = 2 + blockBytes;  // a line end and a block
    static constexpr std::size_t firstPieceBytes = 4096;
    // Below the size from which the allocator maps fresh memory for every
    // request, whose pages are then faulted in one by one.
    static constexpr std::size_t largestPieceBytes = 65536;

    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0;
    };

    void addPiece(std::size_t s, std::size_t size)
    {
        pieces_[s].push_back({std::make_unique_for_overwrite<char[]>(size), 0});
        at_[s] = pieces_[s].back().bytes.get();
        full_[s] = at_[s] + size - blockRoom;
    }

    // Section s has room for a line end and a block again.
    void makeRoom(std::size_t s)
    {
        if (s == 0) {
            text_.append(buffer_.data(), static_cast<std::size_t>(at_[0] - buffer_.data()));
            at_[0] = buffer_.data();
            return;
        }
        Piece& last = pieces_[s].back();
        last.used = static_cast<std::size_t>(at_[s] - last.bytes.get());
        const std::size_t size = static_cast<std::size_t>(full_[s] - last.bytes.get()) + blockRoom;
        addPiece(s, std::min(2 * size, largestPieceBytes));
    }

    void putLong(std::size_t s, std::string_view entry)
    {
        put(s, crlf);
        put(s, entry);
    }

    void put(std::size_t s, std::string_view bytes)
    {
        while (!bytes.empty()) {
            if (at_[s] > full_[s])
                makeRoom(s);
            const std::size_t room = static_cast<std::size_t>(full_[s] + blockRoom - at_[s]);
            const std::size_t part = std::min(room, bytes.size());
            std::memcpy(at_[s], bytes.data(), part);
            at_[s] += part;
            bytes.remove_prefix(part);
        }
    }

    std::string& text_;
    const char* historyEnd_ = nullptr;
    std::array<char*, sections.size()> at_{};  // where each section's next line end goes
    std::array<const char*, sections.size()> full_{};  // past this, no room for a block
    std::array<char, 16384> buffer_;
    std::array<std::vector<Piece>, sections.size()> pieces_;  // the first one's unused
};

DistributionRecordWriter::DistributionRecordWriter(std::string_view program, std::string_view date,
                                                   const RecordSheet& sheet, std::size_t historyBytes)
{
    text_.append("Distribution record for ").append(trim(program)).append(" as of ").append(date).append(crlf);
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
        text_.append(crlf).append(line.label).append(line.value).append(line.unit);
    text_.append(crlf).append(crlf).append(sections[0].heading).append(crlf);

    // An entry and the line end before it take fewer bytes than its history
    // line, whose kind and line end are dropped: the report never grows
    // again, however its sections fall.
    std::size_t headings = 0;
    for (std::size_t s = 1; s < sections.size(); ++s)
        headings += 4 + sections[s].heading.size() + 2;
    text_.reserve(text_.size() + headings + historyBytes);
    sections_ = std::make_unique<Sections>(text_);
}

DistributionRecordWriter::~DistributionRecordWriter() = default;

void DistributionRecordWriter::add(std::string_view lines)
{
    // A line of none of the kinds shows nowhere.
    Sections& texts = *sections_;
    texts.reachUpTo(lines.data() + lines.size());
    forEachLine(lines, [&texts](std::string_view line) {
        line = trimFew(line);
        if (line.size() <= 5)
            return;
        const Kind kind = kindOf(line.data());
        texts.add(kind.section, line.substr(5), kind.shown);
    });
}

std::string DistributionRecordWriter::finish()
{
    sections_->finish();
    return std::move(text_);
}

std::string distributionRecord(std::string_view program, std::string_view date, const RecordSheet& sheet,
                               std::string_view history)
{
    DistributionRecordWriter writer(program, date, sheet, history.size());
    writer.add(history);
    return writer.finish();
}

}  // namespace velmora
