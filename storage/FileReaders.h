#pragma once
// The two ways a command reads a file: whole, or its first lines. Both take
// only what a bound allows, so a huge or sparse file costs no more memory
// than the bound, and is refused with a message instead.

#include "FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// The whole contents of an existing file. A file longer than limit bytes is
// refused before anything of it is read, with a message naming it and its
// size.
Result<std::string> readWholeFile(FileSystem& fs, const std::string& name, std::uint64_t limit);
// The same for a file already open, such as one about to be changed in place.
Result<std::string> readWholeFile(FileSystem& fs, const SizedFile& file, std::uint64_t limit);
// The refusal readWholeFile gives an open file longer than limit bytes, for
// a command that changes such a file without reading it whole.
Status withinLimit(const SizedFile& file, std::uint64_t limit);

// The first `count` lines of an existing file, each as LineReader gives it;
// fewer when the file has fewer. The file is read in small pieces only as
// far as the last of those lines; when they take more than limit bytes, the
// file is refused as readWholeFile refuses it.
Result<std::vector<std::string>> readFirstLines(FileSystem& fs, const std::string& name, std::size_t count,
                                                std::size_t limit);

}  // namespace velmora
