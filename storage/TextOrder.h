#pragma once
// The order of the list panel: ignoring letter case, equal texts keeping
// their order.

#include <string>
#include <vector>

namespace velmora {

// Sorts by lessIgnoringCase; texts equal ignoring case keep their order.
void sortIgnoringCase(std::vector<std::string>& texts);

}  // namespace velmora
