#pragma once
// A site list file read and changed as a whole. Each change either happens
// completely or leaves the file exactly as it was, so a full disk or a
// vanished file never costs the user a list.

#include "storage/FileSystem.h"
#include "storage/ReadBuffer.h"
#include "storage/RecordFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The temporary copy a delete builds: "web.tmp" or "mail.tmp".
std::string siteTempFileName(std::string_view venue);

// The bytes of every whole record, in file order; a trailing piece shorter
// than a record is not read. A missing list is created empty.
Result<ReadBuffer> readSiteRecords(FileSystem& fs, const std::string& listName);

// Every whole record, in file order, a piece at a time: a long list then
// never sits in memory whole, and each piece is used while it is in the
// processor's cache. A missing list is created empty.
Status readSiteRecordsInPieces(FileSystem& fs, const std::string& listName, const TakePiece& take);

// The entry text of every whole record, in file order; a trailing piece
// shorter than a record is not read. A missing list is created empty.
Result<std::vector<std::string>> readSiteEntries(FileSystem& fs, const std::string& listName);

// Writes record where a save puts it. With an empty key the record is
// appended at the number appendRecordNumber gives; otherwise it replaces the
// first record whose address matches the key ignoring case and surrounding
// spaces, or goes after the last whole record.
Status saveSite(FileSystem& fs, const std::string& listName, std::string_view key, std::string_view record);

// Removes every record whose trimmed address equals the trimmed key exactly;
// the others keep their order. The new list is built in tempName and then
// takes the list's name in one rename.
Status deleteSites(FileSystem& fs, const std::string& listName, const std::string& tempName,
                   std::string_view key);

}  // namespace velmora
