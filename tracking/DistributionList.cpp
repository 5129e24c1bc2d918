#include "DistributionList.h"

#include "sites/SiteRecord.h"
#include "storage/FileReaders.h"
#include "storage/LineFile.h"
#include "storage/Text.h"
#include "tracking/HistoryLine.h"

#include <algorithm>

namespace velmora {

void UnrecordedSites::takeLine(std::string_view whole)
{
    const std::string_view line = trim(whole);
    const bool carriesAddress = line.size() > historyPrefixLength;
    if (!hasLines_)
        startsShort_ = !carriesAddress;
    hasLines_ = true;
    if (!carriesAddress)
        return;
    anyAddress_ = true;
    // Kept, and taken back when the address was kept before: one lookup a
    // line. Room for every address was made before the first was kept.
    const std::size_t at = addressBytes_.size();
    addressBytes_.append(line.substr(historyPrefixLength));
    if (!addresses_.insert(std::string_view(addressBytes_).substr(at)).second)
        addressBytes_.resize(at);
}

void UnrecordedSites::takeHistory(std::string_view history)
{
    addressBytes_.reserve(addressBytes_.size() + history.size());
    addresses_.reserve(static_cast<std::size_t>(std::count(history.begin(), history.end(), '\n')) + 1);
    forEachLine(history, [this](std::string_view line) { takeLine(line); });
}

Status UnrecordedSites::readHistory(FileSystem& fs, const std::string& name)
{
    auto opened = openWithSize(fs, name, OpenMode::Read);
    if (!opened)
        return opened.error();
    if (Status within = withinLimit(*opened, historyByteLimit); !within)
        return within;
    addressBytes_.reserve(static_cast<std::size_t>(opened->size));
    std::string piece(static_cast<std::size_t>(std::min<std::uint64_t>(opened->size, 1 << 16)), '\0');
    // A line that began in an earlier piece.
    std::string begun;
    // Never past the size taken, which the room made for the addresses is
    // for: their views must not move.
    for (std::uint64_t offset = 0; offset < opened->size;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), opened->size - offset));
        auto got = fs.readAt(opened->file.handle(), offset, piece.data(), wanted);
        if (!got)
            return got.error();
        std::string_view text(piece.data(), *got);
        // Room for as many addresses as the history has lines, as the first
        // piece foretells them: growing the set one rehash after another
        // took longer than the lookups.
        if (offset == 0 && !text.empty())
            addresses_.reserve(static_cast<std::size_t>(
                static_cast<double>(opened->size) * static_cast<double>(std::count(text.begin(), text.end(), '\n') + 1) /
                static_cast<double>(text.size())));
        offset += *got;
        const std::size_t firstEnd = text.find('\n');
        if (firstEnd == std::string_view::npos) {
            begun.append(text);
        } else {
            begun.append(text.substr(0, firstEnd + 1));
            forEachLine(begun, [this](std::string_view line) { takeLine(line); });
            const std::size_t lastEnd = text.rfind('\n');
            forEachLine(text.substr(firstEnd + 1, lastEnd - firstEnd),
                        [this](std::string_view line) { takeLine(line); });
            begun.assign(text.substr(lastEnd + 1));
        }
        // A history cut short since its size was taken is read as it is now.
        if (*got < wanted)
            break;
    }
    // A last line without its line end.
    if (!begun.empty())
        takeLine(begun);
    return {};
}

bool UnrecordedSites::lists(std::string_view record, std::uint64_t number) const
{
    const std::string_view address = trim(SiteRecord::tech.read(record));
    if (!address.empty())
        return !addresses_.contains(address);
    if (!hasLines_)
        return true;
    return !(number == 0 ? startsShort_ : !anyAddress_);
}

SiteEntries distributionEntries(std::string_view siteRecords, std::string_view history)
{
    UnrecordedSites unrecorded;
    unrecorded.takeHistory(history);
    SiteEntries entries;
    for (std::size_t n = 0; n < siteRecords.size() / SiteRecord::length; ++n) {
        const std::string_view record = siteRecords.substr(n * SiteRecord::length, SiteRecord::length);
        if (unrecorded.lists(record, n))
            entries.addSite(record);
    }
    return entries;
}

std::string allSubmittedEntry(std::string_view currentProgram, std::string_view venue)
{
    return std::string(currentProgram) + " has been submitted to all available " + std::string(venue) +
           " sites!";
}

}  // namespace velmora
