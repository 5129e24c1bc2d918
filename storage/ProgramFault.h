#pragma once
// A fault in the program's own code, not in its files or its user: it is
// named on standard error and the program stops at once, in every build,
// rather than go on with something that cannot be right.

#include <string_view>

namespace velmora {

[[noreturn]] void programFault(std::string_view what);

}  // namespace velmora
