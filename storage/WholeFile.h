#pragma once
// Changes to a file as a whole. A replaced file is either as it was or as
// intended, never in between, across crashes and power cuts too; an
// appended line is synced, and a failure cuts it back off. A data file that
// is a link is changed at the file it leads to, the link left as it is.

#include "FileSystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// The hidden name under which the new contents of name are built: no file
// of the user's has it, and it ends in ".tmp" like every leftover.
std::string temporaryNameFor(std::string_view name);

// What is under the name when that is a file, a link or nothing at all. A
// directory or anything else is refused for the change named by action
// ("save", "write to"), with a message naming the file.
Result<FileState> changeableState(FileSystem& fs, const std::string& name, const char* action);

// Creates a missing file empty; whatever exists under the name is left
// alone, for the reading that follows to use or report.
Status ensureFileExists(FileSystem& fs, const std::string& name);

// Replaces the file's contents in one atomic step: the new contents go into
// tempName in the same directory with the file's permissions, are synced,
// and the temporary file is then renamed over the target. On failure the
// target is untouched and the temporary file removed (a removal that fails
// is told too). When only the final directory sync fails, the target
// already holds the new contents: the status is then a success that tells
// it, as the new name may not survive a power cut. A failure always names
// the target.
Status replaceFile(FileSystem& fs, const std::string& name, std::string_view contents,
                   const std::string& tempName);
Status replaceFile(FileSystem& fs, const std::string& name, std::string_view contents);
// The same, the new contents written into the temporary file by fill, which
// may write them a piece at a time.
Status replaceFile(FileSystem& fs, const std::string& name, const std::string& tempName,
                   const std::function<Status(FileHandle temp)>& fill);

// The same, replacing only the first start.size() bytes: whatever follows
// them is carried over a piece at a time, its holes kept, so a huge or
// sparse file is neither held in memory nor filled on the disk.
Status replaceFileStart(FileSystem& fs, const std::string& name, std::string_view start);

// Adds one line, the value and CR LF, at the end of a line file, and syncs
// it. A last line left without its line end (a file edited by hand) is
// ended first, so the new line never runs into it. A write that fails part
// way is cut back off (only its own bytes: what another program added
// meanwhile stays), so the file never ends in a partial line; a missing
// file is created whole by replaceFile, never left empty. A file that would
// be longer than limit bytes with the line is refused and not written.
Status appendLine(FileSystem& fs, const std::string& name, std::string_view value, std::uint64_t limit);
// What appendLine would refuse, found before anything is asked: a file that
// is no file, may not be written, or would pass the limit.
Status mayAppendLine(FileSystem& fs, const std::string& name, std::string_view value, std::uint64_t limit);

}  // namespace velmora
