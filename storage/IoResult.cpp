#include "IoResult.h"

namespace velmora {

std::string describe(const IoError& error)
{
    return "Could not " + error.action + " \"" + error.file + "\":\r\n" + error.reason;
}

}  // namespace velmora
