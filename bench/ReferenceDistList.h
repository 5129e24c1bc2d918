#pragma once
// The distribution list the plain way: for every record of the site list the
// whole history is read again, line by line, with one tail carried through
// the whole fill. Kept as the yardstick the product's single pass is measured
// against, and as a second opinion on which sites it lists.

#include <string>
#include <vector>

namespace velmora::bench {

// The entries in file order, or the all-submitted entry alone.
std::vector<std::string> referenceDistributionList(const std::string& listPath, const std::string& historyPath,
                                                   const std::string& currentProgram, const std::string& venue);

}  // namespace velmora::bench
