#include "SiteListFile.h"

#include "SiteRecord.h"
#include "storage/RecordFile.h"
#include "storage/Text.h"
#include "storage/WholeFile.h"

namespace velmora {

namespace {

constexpr std::size_t L = SiteRecord::length;

std::string_view recordAt(std::string_view records, std::uint64_t index)
{
    return records.substr(index * L, L);
}

// Up to size bytes from offset; fewer where the file ends sooner.
Result<ReadBuffer> readBytes(FileSystem& fs, FileHandle file, std::uint64_t offset, std::size_t size)
{
    ReadBuffer bytes(size);
    auto got = fs.readAt(file, offset, bytes.data(), bytes.size());
    if (!got)
        return got.error();
    bytes.shrink(*got);
    return bytes;
}

}  // namespace

// 200 KB, well inside the processor's second-level cache.
constexpr std::size_t recordsPerPiece = 1024;

std::string siteTempFileName(std::string_view venue) { return std::string(venue) + ".tmp"; }

Result<ReadBuffer> readSiteRecords(FileSystem& fs, const std::string& listName)
{
    auto file = RecordFile::open(fs, listName, L);
    if (!file)
        return file.error();
    return file->readWholeRecords();
}

Status readSiteRecordsInPieces(FileSystem& fs, const std::string& listName, const TakePiece& take)
{
    auto file = RecordFile::open(fs, listName, L);
    if (!file)
        return file.error();
    return file->readWholeRecordsInPieces(recordsPerPiece, take);
}

Result<std::vector<std::string>> readSiteEntries(FileSystem& fs, const std::string& listName)
{
    std::vector<std::string> entries;
    Status read = readSiteRecordsInPieces(fs, listName, [&entries](std::string_view records, std::uint64_t all) {
        if (entries.empty())
            entries.reserve(all / L);
        for (std::uint64_t i = 0; i < records.size() / L; ++i)
            entries.push_back(siteEntryText(recordAt(records, i)));
        return true;
    });
    if (!read)
        return read.error();
    return entries;
}

namespace {

// Whether a record's address, trimmed, equals wanted (trimmed, as given)
// ignoring case.
bool addressMatches(std::string_view record, std::string_view wanted)
{
    return equalIgnoringCase(trim(SiteRecord::tech.read(record)), wanted);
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

// The number of the first whole record whose address matches key, or the
// one after the last whole record; the list is read only as far as the match.
Result<std::uint64_t> editedRecordNumber(FileSystem& fs, FileHandle file, std::uint64_t length, std::string_view key)
{
    const std::string_view wanted = trim(key);
    std::uint64_t seen = 0;
    std::uint64_t found = 0;
    Status read = readRecordsInPieces(fs, file, length, L, recordsPerPiece, [&](std::string_view records, std::uint64_t) {
        found = matchingRecord(records, wanted);
        if (found)
            found += seen;
        seen += records.size() / L;
        return found == 0;
    });
    if (!read)
        return read.error();
    return found ? found : seen + 1;
}

}  // namespace

Status saveSite(FileSystem& fs, const std::string& listName, std::string_view key, std::string_view record)
{
    auto opened = openWithSize(fs, listName, OpenMode::ReadWrite);
    if (!opened)
        return opened.error();
    const OpenFile& file = opened->file;
    const std::uint64_t length = opened->size;
    auto number = key.empty() ? Result<std::uint64_t>(appendRecordNumber(length, L))
                              : editedRecordNumber(fs, file.handle(), length, key);
    if (!number)
        return number.error();
    std::uint64_t offset = (*number - 1) * L;
    // The bytes the record will cover, to put back if writing it fails.
    auto old = readBytes(fs, file.handle(), offset, L);
    if (!old)
        return old.error();
    Status written = fs.writeAt(file.handle(), offset, record);
    if (written)
        written = fs.sync(file.handle());
    if (!written) {
        // Put back what the record covered and cut off what it added, so the
        // list holds neither a partial record nor a half-overwritten one.
        if (!old->empty())
            (void)fs.writeAt(file.handle(), offset, *old);
        (void)fs.truncate(file.handle(), length);
        (void)fs.sync(file.handle());
        return written;
    }
    return {};
}

Status deleteSites(FileSystem& fs, const std::string& listName, const std::string& tempName,
                   std::string_view key)
{
    auto records = readSiteRecords(fs, listName);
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
