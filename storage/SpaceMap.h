#pragma once
// Where the spaces are in a fixed-size block, found once for the whole block.
// A record's space-filled fields are then trimmed from bit masks, without
// walking each field's spaces and mispredicting where they start.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora {

template <std::size_t Size>
class SpaceMap {
public:
    explicit SpaceMap(const char* bytes)
    {
        // Each word gathered in a register; the sizes are constants, so the
        // loops unroll into straight code.
#pragma GCC unroll 4
        for (std::size_t w = 0; w < words; ++w) {
            std::uint64_t bits = 0;
            std::size_t i = w * 64;
            const std::size_t end = std::min(Size, i + 64);
#if defined(__SSE2__)
            const __m128i spaces = _mm_set1_epi8(' ');
#pragma GCC unroll 4
            for (; i + 16 <= end; i += 16) {
                const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
                const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, spaces)));
                bits |= static_cast<std::uint64_t>(~found & 0xFFFF) << (i % 64);
            }
#endif
#pragma GCC unroll 16
            for (; i < end; ++i)
                bits |= std::uint64_t{bytes[i] != ' '} << (i % 64);
            nonSpaces_[w] = bits;
        }
    }

    // The part of bytes [offset, offset + length) left once its leading and
    // trailing spaces are taken off; empty when it holds only spaces.
    std::string_view trimmed(const char* bytes, std::size_t offset, std::size_t length) const
    {
        const std::size_t end = offset + length;
        std::size_t first = end;
        for (std::size_t w = offset / 64; w * 64 < end; ++w) {
            const std::uint64_t bits = wordWithin(w, offset, end);
            if (bits) {
                first = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                break;
            }
        }
        if (first == end)
            return {bytes + end, 0};
        std::size_t last = first;
        for (std::size_t w = (end - 1) / 64 + 1; w-- > first / 64;) {
            const std::uint64_t bits = wordWithin(w, offset, end);
            if (bits) {
                last = w * 64 + 63 - static_cast<std::size_t>(std::countl_zero(bits));
                break;
            }
        }
        return {bytes + first, last + 1 - first};
    }

private:
    // Word w of the mask, keeping only the bits of positions in [begin, end).
    std::uint64_t wordWithin(std::size_t w, std::size_t begin, std::size_t end) const
    {
        std::uint64_t bits = nonSpaces_[w];
        const std::size_t base = w * 64;
        if (begin > base)
            bits &= ~std::uint64_t{0} << (begin - base);
        if (end < base + 64)
            bits &= (std::uint64_t{1} << (end - base)) - 1;
        return bits;
    }

    static constexpr std::size_t words = (Size + 63) / 64;
    std::array<std::uint64_t, words> nonSpaces_;
};

}  // namespace velmora
