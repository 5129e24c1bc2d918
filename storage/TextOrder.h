#pragma once
// The order of the list panel and the file list: ignoring letter case, equal
// texts keeping their order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Where a text lies in a block of texts.
struct TextSpan {
    std::uint32_t offset;
    std::uint32_t size;
};

// Sorts the spans of texts in block into their order by upper case
// (upperCase), byte by byte as unsigned bytes, a text before the longer ones
// it begins; spans of texts equal ignoring case end in the order of their
// offsets. No text is copied: a list of a million texts is sorted in 16
// bytes a text beside the memory it already takes.
void sortIgnoringCase(std::string_view block, std::vector<TextSpan>& spans);

// Sorts texts into that order, texts equal ignoring case keeping their order.
void sortIgnoringCase(std::vector<std::string>& texts);

}  // namespace velmora
