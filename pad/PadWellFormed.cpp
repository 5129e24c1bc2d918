#include "PadWellFormed.h"

#include "storage/Windows1252.h"

#include <cstdint>
#include <cstdio>

namespace velmora::pad {

namespace {

bool isXmlCharacter(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

std::string codePoint(std::uint32_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// Close enough to XML's name characters to tell a reference from a stray
// "&": every byte of a multi-byte character counts as one.
bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool isNameCharacter(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The reference at raw[at] (an "&"): its length, and what it stands for or why not.
struct Reference {
    std::size_t length = 0;
    std::string text;
    std::string fault;
};

Reference characterReference(std::string_view raw, std::size_t at)
{
    const bool hex = at + 2 < raw.size() && raw[at + 2] == 'x';
    std::size_t end = at + (hex ? 3 : 2);
    std::uint32_t value = 0;
    const std::size_t digitsBegin = end;
    for (; end < raw.size() && digitValue(raw[end], hex) >= 0; ++end)
        value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digitValue(raw[end], hex));
    if (end == digitsBegin || end == raw.size() || raw[end] != ';')
        return {0, "", "holds \"" + std::string(raw.substr(at, end - at)) + "\", which is no character reference"};
    const std::string_view written = raw.substr(at, end + 1 - at);
    if (!isXmlCharacter(value))
        return {0, "", "refers to a character that XML does not allow: " + std::string(written) +
                           (value <= 0x10FFFF ? " (" + codePoint(value) + ")" : "")};
    Reference reference{written.size(), "", ""};
    appendUtf8(reference.text, static_cast<char32_t>(value));
    return reference;
}

Reference referenceAt(std::string_view raw, std::size_t at)
{
    if (at + 1 < raw.size() && raw[at + 1] == '#')
        return characterReference(raw, at);
    std::size_t end = at + 1;
    if (end < raw.size() && isNameStart(raw[end]))
        while (end < raw.size() && isNameCharacter(raw[end]))
            ++end;
    if (end == at + 1 || end == raw.size() || raw[end] != ';')
        return {0, "", "holds an \"&\" that begins no reference (an \"&\" in a text is written \"&amp;\")"};
    const std::string_view name = raw.substr(at + 1, end - at - 1);
    static constexpr struct {
        std::string_view name;
        char character;
    } predefined[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& entity : predefined)
        if (entity.name == name)
            return {name.size() + 2, std::string(1, entity.character), ""};
    return {0, "", "refers to the entity &" + std::string(name) + ";, which is not declared"};
}

}  // namespace

std::optional<std::size_t> forbiddenCharacterAt(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return i;
        // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
        if (c == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(utf8[i + 2]) & 0xFE) == 0xBE)
            return i;
    }
    return std::nullopt;
}

Expanded expandReferences(std::string_view raw)
{
    Expanded expanded;
    expanded.text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] != '&') {
            expanded.text += raw[i++];
            continue;
        }
        Reference reference = referenceAt(raw, i);
        if (!reference.fault.empty())
            return {"", std::move(reference.fault)};
        expanded.text += reference.text;
        i += reference.length;
    }
    return expanded;
}

}  // namespace velmora::pad
