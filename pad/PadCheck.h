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

// At most one problem per element, in the order of a PAD file: a required
// element that is empty or missing, a value that breaks the element's PAD
// 4.0 rule (an element that is absent is held to none), a release day the
// release month does not have.
std::vector<PadProblem> checkPad(const PadValues& values);

// "XML_DIZ_INFO/<path>: <message>", as every problem is listed.
std::string problemLine(const PadProblem& problem);

}  // namespace velmora::pad
