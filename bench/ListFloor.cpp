/*
 * Builds the lists that the window's panels are measured against: files read whole, fixed-length
 * records cut into entries, sorted without regard to case and shown in a plain Qt list view. The
 * distribution list first gathers the addresses found in the history and leaves their sites out.
 * Both lists add to the entries already held, so close must come between two of them.
 */
#include "ListFloor.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>
#include <unordered_set>

namespace velmora::bench {

namespace {

constexpr std::size_t recordLength = 200;
constexpr std::size_t fieldLength = 100;
// What a history line holds before the address.
constexpr std::size_t historyPrefix = 15;

std::string readFile(const std::string& path)
{
    // Opened at its end, so that the position read next is the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

std::string_view trimSpaces(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// Each entry upper-cased once into its key, then a stable sort by the keys.
void sortIgnoringCase(std::vector<std::string>& entries)
{
    // Keeping the key beside its entry costs one upper-casing per entry instead of two per
    // comparison.
    struct Keyed {
        std::string key;
        std::string entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (std::string& entry : entries) {
        std::string key = entry;
        // Taken as unsigned char because toupper is undefined for negative values, which bytes
        // above 127 would be where char is signed.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
        keyed.push_back({std::move(key), std::move(entry)});
    }
    // Entries that differ only in case have equal keys and keep the order they had in the file.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = std::move(keyed[i].entry);
}

}  // namespace

std::string plainEntryText(std::string_view record)
{
    std::string entry(trimSpaces(record.substr(0, fieldLength)));
    // One Latin-1 byte between the two trimmed fields; the model decodes entries as Latin-1, so it
    // shows as a single character.
    entry += " \xB0 ";
    entry += trimSpaces(record.substr(fieldLength, fieldLength));
    return entry;
}

int ListFloor::Model::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows, the entries themselves have none.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant ListFloor::Model::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || index.row() >= rowCount({}))
        return {};
    const std::string& entry = entries_[static_cast<std::size_t>(index.row())];
    return QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size()));
}

void ListFloor::Model::reset()
{
    beginResetModel();
    endResetModel();
}

ListFloor::ListFloor(const QWidget& panel)
{
    // Lets the view take one item's size for all instead of measuring each.
    view_.setUniformItemSizes(true);
    view_.setFont(panel.font());
    view_.setModel(&model_);
    view_.resize(panel.size());
}

void ListFloor::showSiteList(const std::string& listPath)
{
    const std::string records = readFile(listPath);
    entries_.reserve(records.size() / recordLength);
    // A rest shorter than a record is left out: 450 bytes give the records at 0 and 200.
    for (std::size_t at = 0; at + recordLength <= records.size(); at += recordLength)
        entries_.push_back(plainEntryText(std::string_view(records).substr(at, recordLength)));
    show();
}

void ListFloor::showDistributionList(const std::string& listPath, const std::string& historyPath)
{
    const std::string history = readFile(historyPath);
    // The views point into history, which therefore has to stay unchanged until the last lookup
    // below.
    std::unordered_set<std::string_view> recorded;
    recorded.reserve(static_cast<std::size_t>(std::count(history.begin(), history.end(), '\n')) + 1);
    for (std::size_t start = 0; start < history.size();) {
        // A last line without a newline finds npos, which min turns into the end of the text.
        std::size_t end = std::min(history.find('\n', start), history.size());
        std::string_view line = trimSpaces(std::string_view(history).substr(start, end - start));
        // Spaces may stand before the carriage return too, so the line is trimmed again once it is
        // gone.
        if (line.ends_with('\r'))
            line = trimSpaces(line.substr(0, line.size() - 1));
        // A line of 15 characters or fewer has no address; one of 18 gives its last 3.
        if (line.size() > historyPrefix)
            recorded.insert(line.substr(historyPrefix));
        start = end + 1;
    }
    const std::string records = readFile(listPath);
    for (std::size_t at = 0; at + recordLength <= records.size(); at += recordLength) {
        const std::string_view record = std::string_view(records).substr(at, recordLength);
        // The first field is trimmed like the history's lines, as its padding would keep the two
        // from matching; case still counts here, unlike in the sort.
        if (!recorded.contains(trimSpaces(record.substr(0, fieldLength))))
            entries_.push_back(plainEntryText(record));
    }
    show();
}

void ListFloor::show()
{
    sortIgnoringCase(entries_);
    // Comes after the sort, so that the view drops what it knew and asks for the rows in their
    // final order.
    model_.reset();
    view_.show();
}

void ListFloor::close()
{
    view_.hide();
    entries_.clear();
    // clear alone keeps the capacity; this asks to give the memory back too, so that the next
    // round does not start with it.
    entries_.shrink_to_fit();
    model_.reset();
}

}  // namespace velmora::bench
