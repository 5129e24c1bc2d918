/*
 * Turns the bytes of a PAD file into values keyed by path, and such values back into XML text.
 * readPad is a row of gates: UTF-8, well-formed XML, a single root of the right name, the nesting
 * of known elements, and then the values and the version; the first that fails ends it with a
 * message and no values. nestingFault has to pass before values are read, because the lookup by
 * path takes the first match and relies on there being no second. writePad uses none of the
 * helpers above it and does not check what it is given.
 */
#include "PadXml.h"

#include "storage/Windows1252.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace velmora::pad {

namespace {

std::string hexByte(unsigned char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

std::string elementName(pugi::xml_node node) { return std::string("<") + node.name() + ">"; }

std::string parentPath(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// An empty path stands for the root itself, which is what parentPath gives for a path without a
// slash.
std::string shownPath(std::string_view path) { return path.empty() ? std::string(rootElement) : fullPath(path); }

// Each element name of readPaths() and the path where it belongs; which of
// them are leaves, holding text only.
struct KnownNames {
    std::map<std::string, std::string, std::less<>> places;
    std::set<std::string, std::less<>> leaves;
};

const KnownNames& knownNames()
{
    // Built on the first call and shared, unchanged, by every later one.
    static const KnownNames known = [] {
        KnownNames names;
        for (std::string_view path : readPaths()) {
            names.leaves.emplace(path.substr(path.rfind('/') + 1));
            // For the path A/B the first round stops at the slash and files A under the path A;
            // the second finds no slash, takes the whole path and files B under A/B. emplace keeps
            // the first entry, so a container shared by several paths is entered once.
            for (std::size_t end = 0; end != std::string_view::npos;) {
                end = path.find('/', end + 1);
                const std::string_view prefix = path.substr(0, end);
                names.places.emplace(prefix.substr(prefix.rfind('/') + 1), prefix);
            }
        }
        return names;
    }();
    return known;
}

// Where an element lies, under the root, as problems name it; for a deep
// one only the innermost elements, so that the line stays readable.
std::string placeOf(pugi::xml_node element)
{
    std::string path;
    int depth = 0;
    for (pugi::xml_node at = element; at.parent() && at.parent().type() != pugi::node_document; at = at.parent()) {
        // An element eight levels below the root is shown as its six innermost names after ".../".
        if (++depth > 6)
            return fullPath(".../" + path);
        path = path.empty() ? std::string(at.name()) : std::string(at.name()) + "/" + path;
    }
    return fullPath(path);
}

// Whether the element's ancestors are those of path, up to the root.
bool liesAt(pugi::xml_node element, std::string_view path)
{
    // Compares from the innermost name outwards: for A/B the element must be B and its parent A,
    // and the node above that must be the root, the one node whose parent is the document. A match
    // that ends deeper in the tree therefore fails.
    pugi::xml_node at = element;
    for (std::size_t end = path.size();;) {
        const auto slash = path.rfind('/', end - 1);
        const std::size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
        if (!at || path.substr(begin, end - begin) != at.name())
            return false;
        at = at.parent();
        if (slash == std::string_view::npos)
            return at && at.parent() && at.parent().type() == pugi::node_document;
        end = slash;
    }
}

// The fault of one element, or nothing.
std::string placementFault(pugi::xml_node element, std::set<std::string, std::less<>>& seen)
{
    const KnownNames& known = knownNames();
    // A name that no path uses is let through, so a file may carry elements unknown here; their
    // children are still walked, and a known name among them is reported as misplaced.
    auto place = known.places.find(std::string_view(element.name()));
    if (place == known.places.end())
        return "";
    if (!liesAt(element, place->second))
        return "wrong nesting: " + elementName(element) + " lies in " + placeOf(element.parent()) +
               ", but belongs in " + shownPath(parentPath(place->second));
    // Reached only by an element in its right place, so seen holds paths already met there.
    // Containers count too: a second one would hide its values from the lookup by path.
    if (!seen.insert(place->second).second)
        return elementName(element) + " appears twice in " + shownPath(parentPath(place->second));
    if (!known.leaves.count(std::string_view(element.name())))
        return "";
    const pugi::xml_node inner = element.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; });
    if (inner)
        return "wrong nesting: " + elementName(element) + " holds the element " + elementName(inner) + ", but only text";
    return "";
}

// Walks every element under the root without recursion, so that no depth
// of nesting exhausts the stack, and forms no path on the way, so that a
// deep one costs no more than a wide one.
std::string nestingFault(pugi::xml_node root)
{
    std::set<std::string, std::less<>> seen;
    std::vector<pugi::xml_node> pending;
    const auto pushChildren = [&](pugi::xml_node element) {
        for (pugi::xml_node child : element.children())
            if (child.type() == pugi::node_element)
                pending.push_back(child);
    };
    pushChildren(root);
    while (!pending.empty()) {
        // Taken from the back, so later siblings come first and, of several faults, the one
        // reported need not be the first in the file.
        const pugi::xml_node element = pending.back();
        pending.pop_back();
        if (std::string fault = placementFault(element, seen); !fault.empty())
            return fault;
        // Other languages' descriptions repeat the English element names.
        const pugi::xml_node parent = element.parent();
        // The language element itself has been checked by now; only what lies inside it is
        // skipped.
        if (parent == root.child("Program_Descriptions") && std::string_view(element.name()) != "English")
            continue;
        pushChildren(element);
    }
    return "";
}

// All the text of an element, its character data sections included.
std::string textOf(pugi::xml_node element)
{
    // Text before, inside and after a character data section makes three child nodes; taking just
    // the first would cut the value short.
    std::string text;
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

std::optional<double> versionNumber(std::string_view text)
{
    double version = 0;
    // from_chars ignores the locale and stops at the first character it cannot use, so "3.01"
    // gives 3.01 while "3.01b" leaves end short of the text and gives nothing. The fixed format
    // rules out exponents.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text.front() == '-')
        return std::nullopt;
    return version;
}

bool isForbiddenControl(char c)
{
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as a control
    // without the cast.
    return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

PadRead refused(std::string error) { return {{}, std::move(error)}; }

}  // namespace

PadRead readPad(std::string_view bytes)
{
    // Comes before the parse because pugixml does not validate UTF-8 itself.
    if (auto at = invalidUtf8At(bytes))
        return refused("is not UTF-8: the byte " + hexByte(static_cast<unsigned char>(bytes[*at])) + " at offset " +
                       std::to_string(*at) + " is no part of a character");
    pugi::xml_document document;
    // parse_doctype keeps a document type declaration as a node; by default pugixml drops it
    // silently and the loop below could not refuse it.
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(),
                                                               pugi::parse_default | pugi::parse_doctype,
                                                               pugi::encoding_utf8);
    if (!parsed)
        return refused("is not well-formed XML: " + std::string(parsed.description()) + " at offset " +
                       std::to_string(parsed.offset));
    int elements = 0;
    for (pugi::xml_node child : document.children()) {
        if (child.type() == pugi::node_doctype)
            return refused("holds a document type declaration (<!DOCTYPE>), which a PAD file never has; "
                           "its entities are not read");
        elements += child.type() == pugi::node_element;
    }
    // pugixml accepts several top-level elements, so they are counted here.
    if (elements != 1)
        return refused("is not well-formed XML: it has " + std::to_string(elements) + " root elements");
    const pugi::xml_node root = document.document_element();
    if (root.name() != rootElement)
        return refused("is not a PAD file: its root element is " + elementName(root) + ", not <" +
                       std::string(rootElement) + ">");
    if (std::string fault = nestingFault(root); !fault.empty())
        return refused("is not a PAD file as these paths read it: " + fault);

    PadRead read;
    // A missing element gets no entry, an empty one gets an entry with empty text. The check for
    // needed paths below thus asks for presence, not for content.
    for (std::string_view path : readPaths())
        if (pugi::xml_node element = root.first_element_by_path(std::string(path).c_str()))
            read.values.emplace(path, textOf(element));

    // pugixml decodes a character reference to any number, which XML allows
    // only for its characters: no surrogate, no control but tab and line breaks.
    for (const auto& [path, value] : read.values)
        if (invalidUtf8At(value) || std::any_of(value.begin(), value.end(), isForbiddenControl))
            return refused("is not well-formed XML: " + fullPath(path) +
                           " refers to a character that XML does not allow");
    for (std::string_view needed : {path::PadVersion, path::ProgramName, path::ProgramVersion})
        if (!read.values.count(needed))
            return refused("is not a PAD file: it has no " + fullPath(needed));
    const std::string& version = read.values.at(std::string(path::PadVersion));
    auto number = versionNumber(version);
    if (!number)
        return refused("is not a PAD file: its version \"" + version + "\" is not a number");
    // Both bounds are included: 2.0 and 4.0 pass, 4.01 does not.
    if (*number < lowestVersion || *number > highestVersion)
        return refused("is PAD version " + version + "; versions 2.0 to 4.0 can be read");
    return read;
}

std::string writePad(const PadValues& values)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    // Has to agree with the encoding passed to save below.
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child(std::string(rootElement).c_str());
    for (std::string_view path : writtenPaths()) {
        pugi::xml_node element = root;
        // Goes down one name per round, so for A/B begin is 0, then 2, then 4, which is past the
        // end. An existing child is reused, which gathers paths with a common start in one
        // container, placed where the first of them put it.
        for (std::size_t begin = 0; begin <= path.size();) {
            std::size_t end = path.find('/', begin);
            if (end == std::string_view::npos)
                end = path.size();
            const std::string name(path.substr(begin, end - begin));
            pugi::xml_node child = element.child(name.c_str());
            element = child ? child : element.append_child(name.c_str());
            begin = end + 1;
        }
        // The element already exists at this point, so one without a value is still written, only
        // empty.
        if (std::string_view value = valueAt(values, path); !value.empty())
            element.text().set(std::string(value).c_str());
    }
    struct StringWriter : pugi::xml_writer {
        std::string text;
        // pugixml may hand over the output in several pieces, hence the append.
        void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    // Empty elements as a start and an end tag, which every PAD reader takes.
    document.save(writer, "  ", pugi::format_indent | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    return writer.text;
}

}  // namespace velmora::pad
