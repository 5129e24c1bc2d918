/*
 * Parses a PAD file into a pugixml tree and gives its readers a way to walk the tree and to name
 * places in it. nextInDocument needs the same top and depth variable on each call of one walk.
 */
#include "PadDocument.h"

#include "pad/PadFields.h"

namespace velmora::pad {

pugi::xml_parse_result parseRaw(pugi::xml_document& document, std::string_view bytes)
{
    // The document type declaration is parsed only to be refused, and
    // comments only to be judged.
    return document.load_buffer(bytes.data(), bytes.size(),
                                (pugi::parse_default | pugi::parse_doctype | pugi::parse_comments) &
                                    ~pugi::parse_escapes,
                                pugi::encoding_utf8);
}

pugi::xml_node nextInDocument(pugi::xml_node node, pugi::xml_node top, int& depth)
{
    if (pugi::xml_node child = node.first_child()) {
        ++depth;
        return child;
    }
    // Climbs until a node has a next sibling. The test against top comes before top's own sibling
    // is looked at, which keeps the walk inside it; a null node ends the walk.
    for (; node && node != top; node = node.parent(), --depth)
        if (pugi::xml_node sibling = node.next_sibling())
            return sibling;
    return {};
}

std::string elementName(pugi::xml_node node) { return std::string("<") + node.name() + ">"; }

std::string placeOf(pugi::xml_node element)
{
    std::string path;
    int depth = 0;
    // Stops below the root element, whose name fullPath adds. A seventh level is replaced by
    // "...", which leaves the six innermost names.
    for (pugi::xml_node at = element; at.parent() && at.parent().type() != pugi::node_document; at = at.parent()) {
        if (++depth > 6)
            return fullPath(".../" + path);
        path = path.empty() ? std::string(at.name()) : std::string(at.name()) + "/" + path;
    }
    return fullPath(path);
}

}  // namespace velmora::pad
