#pragma once
// The order of the list panel and the file list: ignoring letter case, equal
// texts keeping their order.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The indexes of texts in their order by upper case (upperCase), byte by
// byte as unsigned bytes, a text before the longer ones it begins; texts
// equal ignoring case keep their order.
std::vector<std::size_t> orderIgnoringCase(const std::vector<std::string_view>& texts);

// Sorts texts into that order.
void sortIgnoringCase(std::vector<std::string>& texts);

}  // namespace velmora
