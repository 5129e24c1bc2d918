#pragma once
// PAD files as XML, through pugixml: the values read from a file's bytes,
// and the file's text for given values. No XML is built or taken apart by
// hand.

#include "pad/PadFields.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::pad {

// Far more than any PAD file holds (the longest text is 2000 characters),
// and little enough that a file of any size costs no more to refuse.
inline constexpr std::size_t padFileLimit = 1 << 20;

// The lowest and highest versions of the format whose paths these are.
inline constexpr double lowestVersion = 2.0;
inline constexpr double highestVersion = 4.0;

struct PadRead {
    PadValues values;
    std::string error;  // why the bytes are no PAD file this reads; empty when they are
};

// The values at readPaths(), each the element's text. Refused: bytes that
// are not UTF-8, XML that is not well-formed, a document type declaration
// (the only place entities can be declared, so none is ever expanded), a
// character reference to what XML allows no reference to, a root other
// than XML_DIZ_INFO, a version outside 2.0 to 4.0, a file
// without Program_Info, Program_Name or Program_Version, and an element of
// readPaths() anywhere but at its path, twice there, or holding elements.
// Descriptions in languages other than English are not looked at.
PadRead readPad(std::string_view bytes);

// The whole file for the values: every element of writtenPaths(), in that
// order, empty where the values have none; UTF-8, indented.
std::string writePad(const PadValues& values);

}  // namespace velmora::pad
