/*
 * Puts text and 16-bit numbers at fixed offsets of a record and reads them back; the record must
 * already reach past the field, since storing never lengthens it.
 */
#include "FixedText.h"

#include <algorithm>

namespace velmora {

void FixedText::store(std::string& record, std::string_view text) const
{
    std::size_t kept = std::min(text.size(), width);
    std::copy_n(text.begin(), kept, record.begin() + static_cast<std::ptrdiff_t>(offset));
    // With width 5, "abc" is followed by two spaces, so no tail of a longer earlier value stays.
    std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(offset + kept), width - kept, ' ');
}

std::string_view FixedText::read(std::string_view record) const
{
    return record.substr(offset, width);
}

void Int16Field::store(std::string& record, short value) const
{
    auto bits = static_cast<unsigned short>(value);
    record[offset] = static_cast<char>(bits & 0xFF);
    record[offset + 1] = static_cast<char>(bits >> 8);
}

short Int16Field::read(std::string_view record) const
{
    // Unsigned first, or a low byte of 0xFE would sign-extend and overwrite the high half.
    auto low = static_cast<unsigned char>(record[offset]);
    auto high = static_cast<unsigned char>(record[offset + 1]);
    return static_cast<short>(static_cast<unsigned short>(low | (high << 8)));
}

}  // namespace velmora
