#pragma once
// Text files of CR LF lines, read back one whole line per value.

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

inline constexpr std::string_view crlf = "\r\n";

// A value as it is written: its characters, then CR LF.
std::string lineValue(std::string_view value);

// Walks the lines of a file's contents without copying them. A line ends at
// CR LF; a lone LF (a file saved by a Linux editor) ends it too. A last line
// without its line end is still a value; after a final line end there is none.
class LineReader {
public:
    explicit LineReader(std::string_view contents) : rest_(contents) {}

    bool atEnd() const { return rest_.empty(); }
    std::string_view next();

private:
    std::string_view rest_;
};

// Calls take(line) for each line of contents in order, the lines exactly as
// LineReader gives them. For long texts of short lines, such as a history:
// the line ends are found sixteen bytes at a time where the machine can,
// not by a library call per line.
template <class Take>
void forEachLine(std::string_view contents, Take take)
{
    const char* const data = contents.data();
    const std::size_t size = contents.size();
    std::size_t lineStart = 0;
    // A line that ends in '\n' loses it and a CR before it.
    auto ended = [&](std::size_t end) {
        const std::size_t cut = end != lineStart && data[end - 1] == '\r' ? end - 1 : end;
        take(std::string_view(data + lineStart, cut - lineStart));
        lineStart = end + 1;
    };
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    for (; size - at >= 16; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        for (auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, newline))); ends;
             ends &= ends - 1)
            ended(at + static_cast<std::size_t>(std::countr_zero(ends)));
    }
#endif
    while (at < size) {
        const void* found = std::memchr(data + at, '\n', size - at);
        if (!found)
            break;
        ended(static_cast<std::size_t>(static_cast<const char*>(found) - data));
        at = lineStart;
    }
    if (lineStart < size)
        take(std::string_view(data + lineStart, size - lineStart));
}

}  // namespace velmora
