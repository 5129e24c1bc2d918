#pragma once
// Text files of CR LF lines, read back one whole line per value.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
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
// the line ends are found 64 bytes at a time where the machine can, not by a
// library call per line. Those of a stretch are all found before its lines
// are taken, so that neither loop branches on where in a block a line ends:
// with lines of random lengths such a branch is mispredicted about once a
// line, which costs more than the rest of finding it. take is called from
// one place only, so that the compiler can build it into the loop.
template <class Take>
void forEachLine(std::string_view contents, Take take)
{
    const char* const data = contents.data();
    const std::size_t size = contents.size();
    constexpr std::size_t stretchSize = 2048;
    // The line ends of a stretch, from its start; one more for a last line
    // without one, and a write that finds none writes one past them.
    std::uint32_t ends[stretchSize + 1];
    std::size_t lineStart = 0;
    std::size_t at = 0;  // where the search for line ends goes on
    while (lineStart < size) {
        const std::size_t stretchStart = at;
        const std::size_t stretchEnd = std::min(size, at + stretchSize);
        std::size_t found = 0;
        auto offset = [stretchStart](std::size_t at) { return static_cast<std::uint32_t>(at - stretchStart); };
#if defined(__SSE2__)
        const __m128i newline = _mm_set1_epi8('\n');
        for (; stretchEnd - at >= 64; at += 64) {
            auto endsAt = [&](std::size_t k) -> std::uint64_t {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + k));
                return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, newline)));
            };
            std::uint64_t bits = endsAt(0) | endsAt(16) << 16 | endsAt(32) << 32 | endsAt(48) << 48;
            // Most blocks of a history hold one or two line ends: the first
            // two are taken without asking whether they are there. (The top
            // bit only spares the count a test for no bits at all.)
            for (int k = 0; k < 2; ++k) {
                ends[found] = offset(at) + static_cast<std::uint32_t>(std::countr_zero(bits | std::uint64_t{1} << 63));
                found += bits != 0 ? 1 : 0;
                bits &= bits - 1;
            }
            for (; bits; bits &= bits - 1)
                ends[found++] = offset(at) + static_cast<std::uint32_t>(std::countr_zero(bits));
        }
#endif
        for (; at < stretchEnd; ++at) {
            ends[found] = offset(at);
            found += data[at] == '\n' ? 1 : 0;
        }
        if (at == size && data[size - 1] != '\n')
            ends[found++] = offset(size);
        for (std::size_t i = 0; i < found; ++i) {
            const std::size_t end = stretchStart + ends[i];
            // A line that ends in '\n' loses it and a CR before it.
            const bool lostCr = end != lineStart && end != size && data[end - 1] == '\r';
            take(std::string_view(data + lineStart, end - lineStart - (lostCr ? 1 : 0)));
            lineStart = end + 1;
        }
    }
}

}  // namespace velmora
