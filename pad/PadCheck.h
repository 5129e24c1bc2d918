#pragma once
// What a download site would refuse in a PAD file's values.

#include "pad/PadFields.h"

#include <string>
#include <vector>

namespace velmora::pad {

struct PadProblem {
    std::string path;  // under the root, as PadFields names it
    std::string message;
};

// One problem per element, in the order of writtenPaths(): a required
// element that is empty, a description longer than its limit, a release
// date part that is not one, a size that is not a number.
std::vector<PadProblem> checkPad(const PadValues& values);

// "XML_DIZ_INFO/<path>: <message>", as every problem is listed.
std::string problemLine(const PadProblem& problem);

}  // namespace velmora::pad
