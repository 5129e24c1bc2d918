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
    const std::string_view address = line.substr(historyPrefixLength);
    if (addresses_.contains(address))
        return;
    // Room for every address is made before the first is kept.
    const std::size_t at = addressBytes_.size();
    addressBytes_.append(address);
    addresses_.insert(std::string_view(addressBytes_).substr(at));
}

void UnrecordedSites::takeHistory(std::string_view history)
{
    addressBytes_.reserve(addressBytes_.size() + history.size());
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
    for (std::uint64_t offset = 0; offset < opened->size;) {
        auto got = fs.readAt(opened->file.handle(), offset, piece.data(), piece.size());
        if (!got)
            return got.error();
        offset += *got;
        std::string_view text(piece.data(), *got);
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
        if (*got < piece.size())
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
