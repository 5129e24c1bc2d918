#pragma once
// Changes to a file as a whole, each of which leaves the file either as it
// was or as intended, never in between. None writes through a link: a data
// file that is one is refused with a message naming it.

#include "FileSystem.h"

#include <string>
#include <string_view>

namespace velmora {

// The hidden name under which the new contents of name are built: no file
// of the user's has it, and it ends in ".tmp" like every leftover.
std::string temporaryNameFor(std::string_view name);

// What is under the name when that is a file or nothing at all. A link, a
// directory or anything else is refused for the change named by action
// ("save", "write to"), with a message naming the file.
Result<FileState> changeableState(FileSystem& fs, const std::string& name, const char* action);

// Creates a missing file empty; whatever exists under the name is left
// alone, for the reading that follows to use or report.
Status ensureFileExists(FileSystem& fs, const std::string& name);

// Replaces the file's contents in one atomic step: the new contents go into
// tempName in the same directory with the file's permissions, are synced,
// and the temporary file is then renamed over the target. On failure the
// target is untouched and the temporary file removed, with one exception:
// when only the final directory sync fails, the target already holds the
// new contents, and the failure is still reported because the new name may
// not survive a crash. A failure always names the target.
Status replaceFile(FileSystem& fs, const std::string& name, std::string_view contents,
                   const std::string& tempName);
Status replaceFile(FileSystem& fs, const std::string& name, std::string_view contents);

// The same, replacing only the first start.size() bytes: whatever follows
// them is carried over a piece at a time, its holes kept, so a huge or
// sparse file is neither held in memory nor filled on the disk.
Status replaceFileStart(FileSystem& fs, const std::string& name, std::string_view start);

// Adds one line, the value and CR LF, at the end of a line file, and syncs
// it. A last line left without its line end (a file edited by hand) is
// ended first, so the new line never runs into it. A write that fails part
// way is cut back off, so the file never ends in a partial line; a missing
// file is created whole by replaceFile, never left empty.
Status appendLine(FileSystem& fs, const std::string& name, std::string_view value);

}  // namespace velmora
