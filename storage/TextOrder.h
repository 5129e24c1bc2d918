#pragma once
// The order of the list panel: ignoring letter case, equal texts keeping
// their order.

#include "TextList.h"

#include <string>
#include <vector>

namespace velmora {

// Sorts by lessIgnoringCase, texts equal ignoring case keeping their order:
// the result of std::stable_sort with it, in a fraction of the time for long
// lists whose texts share a long head (every address starting "http://www.").
void sortIgnoringCase(std::vector<std::string>& texts);
void sortIgnoringCase(TextList& texts);

}  // namespace velmora
