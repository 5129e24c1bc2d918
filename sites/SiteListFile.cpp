#include "SiteListFile.h"

#include "SiteRecord.h"
#include "storage/FileReaders.h"
#include "storage/RecordFile.h"
#include "storage/Text.h"
#include "storage/WholeFile.h"

#include <algorithm>
#include <optional>

namespace velmora {

namespace {

constexpr std::size_t L = SiteRecord::length;

}  // namespace

std::string siteTempFileName(std::string_view venue) { return std::string(venue) + ".tmp"; }

namespace {

// Hands each piece of an open list to each, as whole records, with the
// number of its first record counted from 0, until each returns false. The
// list is read a piece of at most recordsAPiece records at a time, so that
// a command on a list of a million sites holds what it keeps of the list,
// such as its entries, and never the list's bytes beside that.
template <class Each>
Status forEachPiece(FileSystem& fs, const SizedFile& list, std::size_t recordsAPiece, Each each)
{
    if (Status within = withinLimit(list, siteListByteLimit); !within)
        return within;
    std::string piece(static_cast<std::size_t>(std::min<std::uint64_t>(recordsAPiece * L, list.size)), '\0');
    std::uint64_t number = 0;
    for (std::uint64_t offset = 0; offset < list.size; offset += piece.size()) {
        auto got = fs.readAt(list.file.handle(), offset, piece.data(), piece.size());
        if (!got)
            return got.error();
        const std::size_t whole = *got / L * L;
        if (!each(std::string_view(piece).substr(0, whole), number))
            return {};
        number += whole / L;
        if (*got < piece.size())
            break;
    }
    return {};
}

// Hands each whole record of an open list, with its number counted from 0,
// to each, until each returns false; read 5,000 records a piece.
template <class Each>
Status forEachRecord(FileSystem& fs, const SizedFile& list, Each each)
{
    return forEachPiece(fs, list, 5000, [&each](std::string_view records, std::uint64_t first) {
        for (std::size_t at = 0; at < records.size(); at += L)
            if (!each(records.substr(at, L), first + at / L))
                return false;
        return true;
    });
}

}  // namespace

Result<SiteEntries> readSiteEntries(FileSystem& fs, const std::string& listName, const ListsSite& lists)
{
    if (Status exists = ensureFileExists(fs, listName); !exists)
        return exists.error();
    auto opened = openWithSize(fs, listName, OpenMode::Read);
    if (!opened)
        return opened.error();
    // Room is made only for a list within its bound, which is refused before
    // anything is taken for it.
    if (Status within = withinLimit(*opened, siteListByteLimit); !within)
        return within.error();
    SiteEntries entries;
    entries.reserve(opened->size / L, opened->size / 2);
    Status read = forEachRecord(fs, *opened, [&entries, &lists](std::string_view record, std::uint64_t number) {
        if (!lists || lists(record, number))
            entries.addSite(record);
        return true;
    });
    if (!read)
        return read.error();
    return entries;
}

namespace {

// Whether a record's address, trimmed, equals wanted (trimmed, as given)
// ignoring case: past its leading spaces the field begins with wanted, and
// only spaces follow. A record that differs is passed over at its first
// differing byte, without walking the rest of its field; bytes equal as
// they are need no upper case, so that is only looked up from the first
// byte that is not (most records differ there outright).
bool addressMatches(std::string_view record, std::string_view wanted)
{
    const std::string_view field = SiteRecord::tech.read(record);
    const std::string_view address = field.substr(std::min(field.find_first_not_of(' '), field.size()));
    if (address.size() < wanted.size())
        return false;
    const std::size_t same =
        static_cast<std::size_t>(std::mismatch(wanted.begin(), wanted.end(), address.begin()).first - wanted.begin());
    return equalIgnoringCase(address.substr(same, wanted.size() - same), wanted.substr(same)) &&
           address.find_first_not_of(' ', wanted.size()) == std::string_view::npos;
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
    if (key.empty()) {
        if (Status within = withinLimit(*opened, siteListByteLimit); !within)
            return within;
    } else {
        // The first record that matches, or the one after the last whole record.
        const std::string_view wanted = trim(key);
        number = 1;
        Status read = forEachRecord(fs, *opened, [&](std::string_view candidate, std::uint64_t n) {
            number = n + 1;
            if (addressMatches(candidate, wanted))
                return false;
            ++number;
            return true;
        });
        if (!read)
            return read;
    }
    // The bytes the record will cover, to put back if writing it fails.
    std::string old(L, '\0');
    auto got = fs.readAt(file, (number - 1) * L, old.data(), old.size());
    if (!got)
        return got.error();
    old.resize(*got);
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
    auto state = fs.state(listName);
    if (!state)
        return state.error();
    // A missing list is left as an empty one, as reading it would leave it.
    if (*state == FileState::Missing)
        return replaceFile(fs, listName, "", tempName);
    auto opened = openWithSize(fs, listName, OpenMode::Read);
    if (!opened)
        return opened.error();
    if (Status within = withinLimit(*opened, siteListByteLimit); !within)
        return within;
    const std::string_view wanted = trim(key);
    // The records kept of each piece read are written before the next piece
    // is read, so that a list of a million sites is never held whole while
    // the panel holds its entries. A list of up to 10,000 sites is read and
    // written in one go.
    std::optional<IoError> readFailed;
    Status replaced = replaceFile(fs, listName, tempName, [&](FileHandle temp) -> Status {
        std::string kept;
        std::uint64_t keptSize = 0;
        Status written;
        Status read = forEachPiece(fs, *opened, 10000, [&](std::string_view records, std::uint64_t) {
            kept.clear();
            for (std::size_t at = 0; at < records.size(); at += L)
                if (trim(SiteRecord::tech.read(records.substr(at, L))) != wanted)
                    kept.append(records.substr(at, L));
            written = fs.writeAt(temp, keptSize, kept);
            keptSize += kept.size();
            return written.ok();
        });
        if (!read)
            readFailed = read.error();
        return read ? written : read;
    });
    // A list that could not be read is told as such, not as a failed save.
    if (!replaced && readFailed) {
        IoError failed = *readFailed;
        failed.reason = replaced.error().reason;
        return failed;
    }
    return replaced;
}

}  // namespace velmora
