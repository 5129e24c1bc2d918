#pragma once
// The release's PAD file with new texts in some of its elements and every
// other byte as it was: so that a diff of the two shows only the lines of
// the elements that changed.
//
// pugixml can write a document back, but not as it was read: it escapes,
// quotes and spaces everything its own way. So the base's bytes are kept,
// and only the stretch between an element's start and end tag (or its
// empty-element tag) is replaced. pugixml gives where each element's start
// tag begins; where it ends, and where its content ends, is found from there
// by stepping over the markup of a document that pugixml has already taken
// as well-formed.

#include <string>
#include <string_view>
#include <vector>

namespace velmora::pad {

struct ElementValue {
    std::string_view path;  // under the root
    std::string value;      // UTF-8, line breaks as LF
};

struct Spliced {
    std::string bytes;
    std::string error;  // empty when the values are in
};

// The base with each element's text replaced by its value, laid out as the
// element was (on its own lines, indented, when it was so), and an element
// the base lacks added with a value in its place in PAD's order, with the
// elements around it that it needs, indented as its neighbours are. An
// empty value for a missing element adds nothing.
Spliced spliceValues(std::string_view base, const std::vector<ElementValue>& values);

}  // namespace velmora::pad
