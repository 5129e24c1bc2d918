#pragma once
// Operations on a file as a whole, each of which leaves the file either as it
// was or as intended, never in between.

#include "FileSystem.h"
#include "ReadBuffer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// The whole contents of an existing file.
Result<std::string> readWholeFile(FileSystem& fs, const std::string& name);

// The same in memory that is not cleared before the reading, for a file
// that is only scanned, such as a long history.
Result<ReadBuffer> readWholeFileToScan(FileSystem& fs, const std::string& name);

// An existing file's whole lines a piece at a time, for a long file that is
// only scanned line by line: each piece stays in the processor's cache while
// it is used, where the file read whole would be copied out to memory and
// fetched back again. take(lines, fileSize) is called at least once, with
// each next run of whole lines and their line ends; the last run ends where
// the file does, with or without a line end. The bytes are not kept. A line
// longer than a piece comes whole, in a larger one.
using TakeLines = std::function<void(std::string_view lines, std::uint64_t fileSize)>;
Status readWholeLinesInPieces(FileSystem& fs, const std::string& name, std::size_t pieceBytes,
                              const TakeLines& take);

// The first bytes of an existing file, up to limit; enough for readers that
// only look at the head of a file that may be huge.
Result<std::string> readFileHead(FileSystem& fs, const std::string& name, std::size_t limit);

// Creates a missing file empty; an existing file is not changed.
Status ensureFileExists(FileSystem& fs, const std::string& name);

// Replaces the file's contents in one atomic step: the new contents go into
// tempName in the same directory, are synced, and the temporary file is then
// renamed over the target. A leftover tempName from an earlier run is emptied
// first. On failure the target is untouched and the temporary file removed,
// with one exception: when only the final directory sync fails, the target
// already holds the new contents, and the failure is still reported because
// the new name may not survive a crash. A failure always names the target.
Status replaceFile(FileSystem& fs, const std::string& name, std::string_view contents,
                   const std::string& tempName);
Status replaceFile(FileSystem& fs, const std::string& name, std::string_view contents);

// Adds bytes at the end of a file, creating it when missing. A write that
// fails part way is cut back off, so the file never ends in a partial line;
// a missing file is created whole by replaceFile, never left empty.
Status appendToFile(FileSystem& fs, const std::string& name, std::string_view bytes);

// Adds one line, the value and CR LF, at the end of a line file as
// appendToFile does. A last line left without its line end (a file edited
// by hand) is ended first, so the new line never runs into it.
Status appendLine(FileSystem& fs, const std::string& name, std::string_view value);

}  // namespace velmora
