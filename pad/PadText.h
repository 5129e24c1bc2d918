#pragma once
// The text of an element as a PAD reader takes it: how the file lays out a
// value (indentation, lines wrapped to fit the editor) is not part of it.

#include <string>
#include <string_view>

namespace velmora::pad {

// Space, tab, CR and LF: XML's white space.
bool isXmlSpace(char c);
std::string_view trimXmlSpace(std::string_view text);

// Leading and trailing white space goes. In a one-line value each run of
// white space holding a line break becomes one space; in a multi-line one
// each line loses its indentation and trailing blanks, and every line break
// (CR LF, a lone CR or a lone LF) becomes LF, blank lines kept.
std::string normalizedValue(std::string_view text, bool multiLine);

}  // namespace velmora::pad
