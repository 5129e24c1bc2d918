#pragma once
// The order of the list panel: ignoring letter case, equal texts keeping
// their order.

#include <string>
#include <vector>

namespace velmora {

// Sorts by the texts' upper case (upperCase), byte by byte as unsigned bytes,
// a text before the longer ones it begins; texts equal ignoring case keep
// their order.
void sortIgnoringCase(std::vector<std::string>& texts);

}  // namespace velmora
