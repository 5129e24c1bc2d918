/*
 * Prints what by its length, needing no closing null, then aborts without returning.
 */
#include "ProgramFault.h"

#include <cstdio>
#include <cstdlib>

namespace velmora {

void programFault(std::string_view what)
{
    std::fprintf(stderr, "velmora: program fault: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace velmora
