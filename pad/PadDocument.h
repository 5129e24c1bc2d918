#pragma once
// A PAD file's bytes as pugixml parses them for every reader here: no
// reference expanded, so that the raw text can be judged as XML judges it
// and every node still points at its own bytes of the file.

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace velmora::pad {

pugi::xml_parse_result parseRaw(pugi::xml_document& document, std::string_view bytes);

// The node after this one in document order, below `top` only; visits every
// node without recursion, so that no depth of nesting exhausts the stack.
// depth follows: +1 into a child, -1 for each parent left.
pugi::xml_node nextInDocument(pugi::xml_node node, pugi::xml_node top, int& depth);

// "<name>", as messages name an element.
std::string elementName(pugi::xml_node node);

// Where an element lies, under the root, as problems name it; for a deep
// one only the innermost elements, so that the line stays readable.
std::string placeOf(pugi::xml_node element);

}  // namespace velmora::pad
