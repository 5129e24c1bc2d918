#include "SiteListFile.h"

#include "SiteRecord.h"
#include "storage/FileReaders.h"
#include "storage/RecordFile.h"
#include "storage/Text.h"
#include "storage/WholeFile.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::size_t L = SiteRecord::length;

std::string_view recordAt(std::string_view records, std::uint64_t index)
{
    return records.substr(index * L, L);
}

// The list's bytes, or none when it does not exist yet.
Result<std::string> recordsIfAny(FileSystem& fs, const std::string& listName)
{
    auto state = fs.state(listName);
    if (!state)
        return state.error();
    if (*state == FileState::Missing)
        return std::string();
    return readWholeFile(fs, listName, siteListByteLimit);
}

}  // namespace

std::string siteTempFileName(std::string_view venue) { return std::string(venue) + ".tmp"; }

Result<std::string> readSiteList(FileSystem& fs, const std::string& listName)
{
    if (Status exists = ensureFileExists(fs, listName); !exists)
        return exists.error();
    return readWholeFile(fs, listName, siteListByteLimit);
}

Result<SiteEntries> readSiteEntries(FileSystem& fs, const std::string& listName)
{
    auto records = readSiteList(fs, listName);
    if (!records)
        return records.error();
    const std::uint64_t count = records->size() / L;
    SiteEntries entries;
    entries.reserve(count, records->size() / 2);
    for (std::uint64_t i = 0; i < count; ++i)
        entries.addSite(recordAt(*records, i));
    return entries;
}

namespace {

// Whether a record's address, trimmed, equals wanted (trimmed, as given)
// ignoring case: past its leading spaces the field begins with wanted, and
// only spaces follow. A record that differs is passed over at its first
// differing byte, without walking the rest of its field.
bool addressMatches(std::string_view record, std::string_view wanted)
{
    const std::string_view field = SiteRecord::tech.read(record);
    const std::string_view address = field.substr(std::min(field.find_first_not_of(' '), field.size()));
    return address.size() >= wanted.size() && equalIgnoringCase(address.substr(0, wanted.size()), wanted) &&
           address.find_first_not_of(' ', wanted.size()) == std::string_view::npos;
}

// The number, counted from 1 within records, of the first whose address
// matches wanted; 0 when none does.
std::uint64_t matchingRecord(std::string_view records, std::string_view wanted)
{
    const std::uint64_t count = records.size() / L;
    for (std::uint64_t i = 0; i < count; ++i)
        if (addressMatches(recordAt(records, i), wanted))
            return i + 1;
    return 0;
}

}  // namespace

Status saveSite(FileSystem& fs, const std::string& listName, std::string_view key, std::string_view record)
{
    auto state = changeableState(fs, listName, "save");
    if (!state)
        return state.error();
    // A new list holds the one record, made whole in one step: both an add
    // and an edit that finds nothing write record 1 of an empty list.
    if (*state == FileState::Missing)
        return replaceFile(fs, listName, record);
    auto opened = openWithSize(fs, listName, OpenMode::Update);
    if (!opened)
        return opened.error();
    const FileHandle file = opened->file.handle();
    const std::uint64_t length = opened->size;
    std::uint64_t number = appendRecordNumber(length, L);
    // The bytes the record will cover, to put back if writing it fails. An
    // add reads only those; an edit reads the list to find its record.
    std::string old;
    if (key.empty()) {
        if (Status within = withinLimit(*opened, siteListByteLimit); !within)
            return within;
        old.resize(L);
        auto got = fs.readAt(file, (number - 1) * L, old.data(), old.size());
        if (!got)
            return got.error();
        old.resize(*got);
    } else {
        auto records = readWholeFile(fs, *opened, siteListByteLimit);
        if (!records)
            return records.error();
        const std::uint64_t found = matchingRecord(*records, trim(key));
        number = found ? found : records->size() / L + 1;
        if ((number - 1) * L < records->size())
            old = recordAt(*records, number - 1);
    }
    const std::uint64_t offset = (number - 1) * L;
    // A list the record would take past its bound could not be opened again.
    if (Status within = withinLimitAfter(listName, length, std::max(length, offset + L), siteListByteLimit);
        !within)
        return within;
    Status written = fs.writeAt(file, offset, record);
    if (written)
        written = fs.sync(file);
    if (!written) {
        // Put back what the record covered and cut off what it added, so the
        // list holds neither a partial record nor a half-overwritten one.
        Status restored = old.empty() ? Status() : fs.writeAt(file, offset, old);
        if (restored)
            restored = fs.truncate(file, length);
        if (restored)
            restored = fs.sync(file);
        IoError failed = written.error();
        if (!restored)
            failed.reason += "\r\nThe bytes the record was written over could not be put back: " +
                             restored.error().reason;
        return failed;
    }
    return {};
}

Status deleteSites(FileSystem& fs, const std::string& listName, const std::string& tempName,
                   std::string_view key)
{
    // A missing list is left as an empty one, as reading it would leave it.
    auto records = recordsIfAny(fs, listName);
    if (!records)
        return records.error();
    const std::string_view wanted = trim(key);
    std::string kept;
    kept.reserve(records->size());
    for (std::uint64_t i = 0; i < records->size() / L; ++i) {
        std::string_view record = recordAt(*records, i);
        if (trim(SiteRecord::tech.read(record)) != wanted)
            kept.append(record);
    }
    return replaceFile(fs, listName, kept, tempName);
}

}  // namespace velmora
