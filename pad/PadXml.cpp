#include "PadXml.h"

#include "pad/PadDocument.h"
#include "pad/PadText.h"
#include "pad/PadWellFormed.h"
#include "storage/Windows1252.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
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

std::string parentPath(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// An empty path stands for the root itself, which is what parentPath gives for a path without a
// slash.
std::string shownPath(std::string_view path) { return path.empty() ? std::string(rootElement) : fullPath(path); }

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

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

// What makes the document less than XML 1.0 that pugixml lets pass, as
// xmllint would refuse it, or nothing.
std::string wellFormednessFault(pugi::xml_node root)
{
    int depth = 0;
    for (pugi::xml_node node = root; node; node = nextInDocument(node, root, depth)) {
        const std::string_view value = node.value();
        if (node.type() == pugi::node_pcdata) {
            if (std::string fault = expandReferences(value).fault; !fault.empty())
                return placeOf(node.parent()) + " " + fault;
            if (value.find("]]>") != std::string_view::npos)
                return placeOf(node.parent()) + " holds \"]]>\" outside a CDATA section";
        } else if (node.type() == pugi::node_comment) {
            if (value.find("--") != std::string_view::npos || (!value.empty() && value.back() == '-'))
                return placeOf(node.parent()) + " holds a comment with \"--\" in it";
        } else if (node.type() == pugi::node_element) {
            std::set<std::string_view> names;
            for (pugi::xml_attribute attribute : node.attributes()) {
                const std::string_view text = attribute.value();
                const std::string where = placeOf(node) + " has the attribute " + attribute.name();
                if (!names.insert(attribute.name()).second)
                    return where + " twice";
                if (text.find('<') != std::string_view::npos)
                    return where + ", whose value holds a \"<\"";
                if (std::string fault = expandReferences(text).fault; !fault.empty())
                    return where + ", whose value " + fault;
            }
        }
    }
    return "";
}

// All the text of an element, its character data sections included, with
// the references expanded (each checked already).
std::string textOf(pugi::xml_node element)
{
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata)
            text += expandReferences(child.value()).text;
        else if (child.type() == pugi::node_cdata)
            text += child.value();
    }
    return text;
}

bool holdsElements(pugi::xml_node element)
{
    return element.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; });
}

// Every element holding text only, down to deepestValue, in document order.
void readValues(pugi::xml_node root, PadRead& read)
{
    std::vector<std::string_view> names;  // of the elements from below the root down to the node
    int depth = 0;
    for (pugi::xml_node node = nextInDocument(root, root, depth); node; node = nextInDocument(node, root, depth)) {
        if (node.type() != pugi::node_element)
            continue;
        names.resize(static_cast<std::size_t>(depth - 1));
        names.push_back(node.name());
        if (depth > deepestValue || holdsElements(node))
            continue;
        std::string path;
        for (std::string_view name : names)
            path += (path.empty() ? "" : "/") + std::string(name);
        if (read.values.count(path))
            continue;
        read.values.emplace(path, normalizedValue(textOf(node), isMultiLine(path)));
        read.order.push_back(std::move(path));
    }
}

// A version as PAD files write it: digits, and a point and digits.
std::optional<double> versionNumber(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "1" : text.substr(point + 1);
    if (whole.empty() || fraction.empty() || !std::all_of(whole.begin(), whole.end(), isDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), isDigit) || whole.size() > 6)
        return std::nullopt;
    return std::stod(std::string(text));
}

PadRead refused(std::string error)
{
    PadRead read;
    read.error = std::move(error);
    return read;
}

}  // namespace

PadRead readPad(std::string_view bytes)
{
    if (auto at = invalidUtf8At(bytes))
        return refused("is not UTF-8: the byte " + hexByte(static_cast<unsigned char>(bytes[*at])) + " at offset " +
                       std::to_string(*at) + " is no part of a character");
    if (auto at = forbiddenCharacterAt(bytes))
        return refused("is not well-formed XML: the character at offset " + std::to_string(*at) +
                       " is one that XML does not allow");
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = parseRaw(document, bytes);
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
    if (elements != 1)
        return refused("is not well-formed XML: it has " + std::to_string(elements) + " root elements");
    if (std::string fault = wellFormednessFault(document); !fault.empty())
        return refused("is not well-formed XML: " + fault);
    const pugi::xml_node root = document.document_element();
    if (root.name() != rootElement)
        return refused("is not a PAD file: its root element is " + elementName(root) + ", not <" +
                       std::string(rootElement) + ">");
    if (std::string fault = nestingFault(root); !fault.empty())
        return refused("is not a PAD file as these paths read it: " + fault);

    PadRead read;
    readValues(root, read);
    for (std::string_view needed : {path::ProgramName, path::ProgramVersion})
        if (!read.values.count(needed))
            return refused("is not a PAD file: it has no " + fullPath(needed));
    // What the version says changes nothing in how these paths are read: a
    // file without one, or with one that is no number, is read all the same.
    const std::string version(path::PadVersion);
    if (!read.values.count(version)) {
        read.problems.push_back({version, "missing; the file is read as PAD 2.0 to 4.0 are"});
    } else if (auto number = versionNumber(read.values.at(version)); !number) {
        read.problems.push_back({version, "\"" + read.values.at(version) +
                                              "\" is no version number; the file is read as PAD 2.0 to 4.0 are"});
    } else if (*number < lowestVersion || *number > highestVersion) {
        return refused("is PAD version " + read.values.at(version) + "; versions 2.0 to 4.0 can be read");
    }
    return read;
}

std::string escapedText(std::string_view value)
{
    pugi::xml_document document;
    document.append_child("x").text().set(std::string(value).c_str());
    StringWriter writer;
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    // "<x>" and "</x>" around the text.
    return writer.text.substr(3, writer.text.size() - 7);
}

std::string writePad(const PadValues& values)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child(std::string(rootElement).c_str());
    for (std::string_view path : writtenPaths()) {
        pugi::xml_node element = root;
        for (std::size_t begin = 0; begin <= path.size();) {
            std::size_t end = path.find('/', begin);
            if (end == std::string_view::npos)
                end = path.size();
            const std::string name(path.substr(begin, end - begin));
            pugi::xml_node child = element.child(name.c_str());
            element = child ? child : element.append_child(name.c_str());
            begin = end + 1;
        }
        if (std::string_view value = valueAt(values, path); !value.empty())
            element.text().set(std::string(value).c_str());
    }
    StringWriter writer;
    // Empty elements as a start and an end tag, which every PAD reader takes.
    document.save(writer, "  ", pugi::format_indent | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    return writer.text;
}

}  // namespace velmora::pad
