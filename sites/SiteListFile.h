#pragma once
// A site list file read and changed as a whole. Each change either happens
// completely or leaves the file exactly as it was, so a full disk or a
// vanished file never costs the user a list.

#include "sites/SiteEntries.h"
#include "storage/FileSystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The temporary copy a delete builds: "web.tmp" or "mail.tmp".
std::string siteTempFileName(std::string_view venue);

// A list of more than a million sites is refused: far more than any real
// list holds, and as many as the list panel can still show.
inline constexpr std::uint64_t siteListByteLimit = 200'000'000;

// Whether a site is listed: given its record and its number counted from 0.
using ListsSite = std::function<bool(std::string_view record, std::uint64_t number)>;

// The entry text of every whole record, in file order, or of those lists
// keeps when given; a trailing piece shorter than a record is not read. A
// missing list is created empty. The list is read a piece at a time.
Result<SiteEntries> readSiteEntries(FileSystem& fs, const std::string& listName, const ListsSite& lists = {});

// Writes record where a save puts it, in the list as it is now (the caller
// holds the folder lock), and syncs it. With an empty key the record is
// appended at the number appendRecordNumber gives; otherwise it replaces the
// first record whose address matches the key ignoring case and surrounding
// spaces, or goes after the last whole record. A missing list is created
// holding the record.
Status saveSite(FileSystem& fs, const std::string& listName, std::string_view key, std::string_view record);

// Removes every record whose trimmed address equals the trimmed key exactly;
// the others keep their order. The new list is built in tempName and then
// takes the list's name in one rename; whatever but a directory was left
// under tempName is removed first.
Status deleteSites(FileSystem& fs, const std::string& listName, const std::string& tempName,
                   std::string_view key);

}  // namespace velmora
