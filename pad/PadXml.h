#pragma once
// PAD files as XML, through pugixml: the values read from a file's bytes,
// and the file's text for given values. No XML is built or taken apart by
// hand.

#include "pad/PadCheck.h"
#include "pad/PadFields.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::pad {

// Far more than any PAD file holds (the longest text is 20,000 characters),
// and little enough that a file of any size costs no more to refuse.
inline constexpr std::size_t padFileLimit = 1 << 20;

// The lowest and highest versions of the format whose paths these are.
inline constexpr double lowestVersion = 2.0;
inline constexpr double highestVersion = 4.0;

// How deep under the root an element's value is read: PAD's deepest lie at
// 3, and a deeper one is no part of any PAD file.
inline constexpr int deepestValue = 6;

struct PadRead {
    // Every element that holds text only, down to deepestValue, by its path
    // (the first, where a path that is not PAD's repeats), as PAD readers
    // take its text: see normalizedValue.
    PadValues values;
    std::vector<std::string> order;    // the paths of values, in document order
    std::vector<PadProblem> problems;  // a version that is missing or no number
    std::string error;  // why the bytes are no PAD file this reads; empty when they are
};

// Refused, as xmllint refuses them: bytes that are not UTF-8, XML that is
// not well-formed (a character or a reference XML forbids, a reference to
// an entity that is not declared included), a document type declaration
// (the only place entities can be declared, so none is ever expanded).
// Refused as no PAD file: a root other than XML_DIZ_INFO, a file without
// Program_Info, Program_Name or Program_Version, a version outside 2.0 to
// 4.0, and an element of readPaths() anywhere but at its path, twice there,
// or holding elements.
PadRead readPad(std::string_view bytes);

// The whole file for the values: every element of writtenPaths(), in that
// order, empty where the values have none; UTF-8, indented.
std::string writePad(const PadValues& values);

// A value as an element's escaped text, through pugixml.
std::string escapedText(std::string_view value);

}  // namespace velmora::pad
