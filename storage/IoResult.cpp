/*
 * Words an IoError for the user, its two flags choosing the form.
 */
#include "IoResult.h"

namespace velmora {

std::string describe(const IoError& error)
{
    // Tested first, so whole wins over tookEffect.
    if (error.whole)
        return error.reason;
    if (error.tookEffect)
        return "\"" + error.file + "\" was saved, but " + error.action + ": " + error.reason;
    return "Could not " + error.action + " \"" + error.file + "\":\r\n" + error.reason;
}

}  // namespace velmora
