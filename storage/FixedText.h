#pragma once
// A text field of fixed width inside a record: left-aligned, filled with
// spaces, cut at its width; nothing marks where the text ends.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

struct FixedText {
    std::size_t offset;
    std::size_t width;

    // Writes text into record[offset, offset + width).
    void store(std::string& record, std::string_view text) const;
    // All width characters, filling spaces included.
    std::string_view read(std::string_view record) const;
};

// 16-bit little-endian signed integer at any (even odd) offset.
struct Int16Field {
    std::size_t offset;

    void store(std::string& record, short value) const;
    short read(std::string_view record) const;
};

}  // namespace velmora
