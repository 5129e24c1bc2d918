/*
 * Reads fixed-length site records from a file, turns each into one line of text, sorts the lines
 * ignoring case and shows them in a QListView. Both show methods fill entries_ and end in show(),
 * which sorts, resets the model and makes the view visible; the distribution list first collects
 * the addresses in the history and skips those sites. The model only refers to entries_, so each
 * change there must be followed by a reset. close() empties the list, which has to happen before
 * it is filled again, since add() appends.
 */
#include "ListFloor.h"

#include "Painted.h"
#include "RealWindow.h"

#include <QApplication>
#include <QChar>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_set>

namespace velmora::bench {

namespace {

constexpr std::size_t recordLength = 200;
constexpr std::size_t fieldLength = 100;
// What a history line holds before the address.
constexpr std::size_t historyPrefix = 15;

void openOrThrow(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
}

std::string_view trimSpaces(std::string_view text)
{
    // Empty text and text of spaces only have no first character to keep and give an empty view.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// Each byte's upper case as Qt has it for Latin-1, the byte itself where
// that falls outside one byte.
const std::array<char, 256>& upperCaseTable()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> upper{};
        for (int c = 0; c < 256; ++c) {
            const char16_t u = QChar::fromLatin1(static_cast<char>(c)).toUpper().unicode();
            // 0xE9 becomes 0xC9, but the upper case of 0xFF is U+0178, which does not fit, so 0xFF
            // stays.
            upper[static_cast<std::size_t>(c)] = static_cast<char>(u < 256 ? u : c);
        }
        return upper;
    }();
    return table;
}

}  // namespace

std::string plainEntryText(std::string_view record)
{
    std::string entry(trimSpaces(record.substr(0, fieldLength)));
    // Must stay the same text as Entries::add builds. The space after B0 also ends the hex escape.
    entry += " \xB0 ";
    entry += trimSpaces(record.substr(fieldLength, fieldLength));
    return entry;
}

void forEachListPiece(const std::string& listPath, const std::function<bool(std::string_view records)>& each)
{
    QFile list(QString::fromStdString(listPath));
    openOrThrow(list);
    std::string piece(5000 * recordLength, '\0');
    qint64 got;
    // Only whole records are handed on: a last read of 1,050 bytes gives 1050 / 200 * 200 = 1,000,
    // five records, and the 50 bytes left over are dropped. The view points into piece, which the
    // next read overwrites, so each must copy what it wants to keep.
    while ((got = list.read(piece.data(), static_cast<qint64>(piece.size()))) > 0)
        if (!each(std::string_view(piece).substr(0, static_cast<std::size_t>(got) / recordLength * recordLength)))
            return;
}

void forEachListRecord(const std::string& listPath, const std::function<void(std::string_view record)>& each)
{
    forEachListPiece(listPath, [&each](std::string_view records) {
        for (std::size_t at = 0; at < records.size(); at += recordLength)
            each(records.substr(at, recordLength));
        return true;
    });
}

void ListFloor::Entries::add(std::string_view record)
{
    const std::string_view address = trimSpaces(record.substr(0, fieldLength));
    const std::string_view comments = trimSpaces(record.substr(fieldLength, fieldLength));
    // The span is taken before the append, while bytes.size() is still the entry's start. The 3
    // counts the separator and its two spaces: an address of 20 and comments of 10 make a size of
    // 33.
    spans.push_back({static_cast<std::uint32_t>(bytes.size()),
                     static_cast<std::uint32_t>(address.size() + 3 + comments.size())});
    bytes.append(address).append(" \xB0 ").append(comments);
}

void ListFloor::Entries::sortIgnoringCase()
{
    // The keys in a block of their own, each upper-cased once.
    const std::array<char, 256>& upper = upperCaseTable();
    std::string keys(bytes.size(), '\0');
    // One byte maps to one byte, so the spans into bytes fit keys as well.
    std::transform(bytes.begin(), bytes.end(), keys.begin(),
                   [&upper](char c) { return upper[static_cast<unsigned char>(c)]; });
    struct Keyed {
        std::string_view key;
        std::uint32_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(spans.size());
    for (std::uint32_t i = 0; i < spans.size(); ++i)
        keyed.push_back({std::string_view(keys).substr(spans[i].offset, spans[i].size), i});
    // Keys compare as unsigned bytes, so the separator sorts after the ASCII letters. Entries with
    // equal keys stay in file order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<Span> sorted;
    sorted.reserve(spans.size());
    for (const Keyed& k : keyed)
        sorted.push_back(spans[k.index]);
    // Only the spans change order; the texts stay where they were added.
    spans = std::move(sorted);
}

int ListFloor::Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant ListFloor::Model::data(const QModelIndex& index, int role) const
{
    // With no value for the other roles, the view falls back on its own font and colours.
    if (role != Qt::DisplayRole || index.row() >= rowCount({}))
        return {};
    const std::string_view entry = entries_[static_cast<std::size_t>(index.row())];
    return QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size()));
}

void ListFloor::Model::reset()
{
    // The entries have already changed when this runs; the pair makes the view forget its rows and
    // ask for them anew.
    beginResetModel();
    endResetModel();
}

ListFloor::ListFloor(const QWidget& panel)
{
    view_.setUniformItemSizes(true);
    view_.setFont(panel.font());
    view_.setModel(&model_);
    view_.resize(panel.size());
}

void ListFloor::reserveFor(const std::string& listPath)
{
    // Room for every site of the list, as many a list shows.
    const auto records = static_cast<std::size_t>(QFileInfo(QString::fromStdString(listPath)).size()) / recordLength;
    entries_.spans.reserve(records);
    // Half a record for each entry: 10,000 records reserve 1,000,000 bytes. An entry can take up
    // to 203, and the string grows if the guess is too low.
    entries_.bytes.reserve(records * recordLength / 2);
}

void ListFloor::showSiteList(const std::string& listPath)
{
    reserveFor(listPath);
    forEachListRecord(listPath, [this](std::string_view record) { entries_.add(record); });
    show();
}

void ListFloor::showDistributionList(const std::string& listPath, const std::string& historyPath)
{
    QFile file(QString::fromStdString(historyPath));
    openOrThrow(file);
    const QByteArray bytes = file.readAll();
    const std::string_view history(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The views point into bytes, which must stay alive and unchanged as long as the set is used.
    std::unordered_set<std::string_view> recorded;
    recorded.reserve(static_cast<std::size_t>(std::count(history.begin(), history.end(), '\n')) + 1);
    for (std::size_t start = 0; start < history.size();) {
        // A last line without a newline ends at the end of the file, and start then passes the
        // size and ends the loop.
        const std::size_t end = std::min(history.find('\n', start), history.size());
        std::string_view line = trimSpaces(history.substr(start, end - start));
        // The carriage return hides any padding before it from the first trim, so the line is
        // trimmed again once it is gone.
        if (line.ends_with('\r'))
            line = trimSpaces(line.substr(0, line.size() - 1));
        // The prefix is counted from the first character that is not a space. A line of 15
        // characters or fewer has no address and is passed over.
        if (line.size() > historyPrefix)
            recorded.insert(line.substr(historyPrefix));
        start = end + 1;
    }
    reserveFor(listPath);
    forEachListRecord(listPath, [&](std::string_view record) {
        // The address is trimmed as the history lines were, and must then match byte for byte,
        // case included.
        if (!recorded.contains(trimSpaces(record.substr(0, fieldLength))))
            entries_.add(record);
    });
    show();
}

void ListFloor::show()
{
    entries_.sortIgnoringCase();
    model_.reset();
    view_.show();
}

void ListFloor::close()
{
    view_.hide();
    // Assigned in place, since the model holds a reference to this very object.
    entries_ = {};
    model_.reset();
}

void timeListsInTurn(benchmark::State& state, RealWindow& window, const char* open, const char* close,
                     ListFloor& floor, const std::function<void()>& show)
{
    auto closeBoth = [&] {
        window.triggerAndWait(close);
        floor.close();
        // Handles what the closing caused before the next round begins.
        QApplication::processEvents();
        window.activate();
    };
    timeInTurn(state, window.shown(window.viewport("List1"), [&window, open] { window.trigger(open); }, closeBoth),
               {clocked(untilPainted(floor.viewport(), show)), closeBoth});
    // The floor's last round began by closing the window's list.
    window.triggerAndWait(open);
    window.check(state);
}

}  // namespace velmora::bench
