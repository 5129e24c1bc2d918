#pragma once
// The two ways a command reads a file: whole, or its first lines. Both take
// only what a bound allows, so a huge or sparse file costs no more memory
// than the bound, and is refused with a message instead.

#include "FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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
// The refusal of a change that would grow a file from size to newSize
// bytes, past the limit up to which it can be read again. The caller writes
// nothing then.
Status withinLimitAfter(const std::string& name, std::uint64_t size, std::uint64_t newSize, std::uint64_t limit);

// The first `count` lines of an existing file, each as LineReader gives it;
// fewer when the file has fewer. The file is read in small pieces only as
// far as the last of those lines; when they take more than limit bytes, the
// file is refused as readWholeFile refuses it.
Result<std::vector<std::string>> readFirstLines(FileSystem& fs, const std::string& name, std::size_t count,
                                                std::size_t limit);
Result<std::vector<std::string>> readFirstLines(FileSystem& fs, const SizedFile& file, std::size_t count,
                                                std::size_t limit);

// What a command read of a file, to tell later whether anyone changed the
// file since: a digest of the bytes it took from it, or none when there was
// no file. Only other bytes are a change: a file touched, or replaced by a
// copy of itself, has the same mark.
struct ReadMark {
    std::optional<std::size_t> digest;
    bool operator==(const ReadMark&) const = default;
};
std::size_t digestOf(std::string_view bytes);
std::size_t digestOf(const std::vector<std::string>& lines);

// How a command digests what it reads of an open file.
using Digest = std::function<Result<std::size_t>(FileSystem&, const SizedFile&)>;

// The mark of the file as it is now, digested as `digest` reads it; a
// missing file has the empty mark.
Result<ReadMark> markNow(FileSystem& fs, const std::string& name, const Digest& digest);

}  // namespace velmora
