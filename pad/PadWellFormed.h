#pragma once
// What XML 1.0 refuses but pugixml lets pass, judged on the raw text that
// pugixml gives when it expands no references: so that a file is taken
// only when xmllint would take it too.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::pad {

// Where the first character lies, in valid UTF-8, that XML 1.0 allows
// nowhere in a document: a control character other than tab, CR and LF,
// U+FFFE or U+FFFF.
std::optional<std::size_t> forbiddenCharacterAt(std::string_view utf8);

// Character data or an attribute value with its references expanded, or
// why XML refuses it: a reference to a character XML does not allow, to an
// entity that is not one of XML's five (a PAD file declares none), or an
// "&" that begins no reference.
struct Expanded {
    std::string text;
    std::string fault;  // empty when the text is well-formed
};
Expanded expandReferences(std::string_view raw);

}  // namespace velmora::pad
