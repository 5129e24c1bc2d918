/*
 * Converts text between single Windows-1252 bytes and UTF-8, one character at a time. UTF-8 is
 * read through decodeAt, which cp1252FromUtf8 and invalidUtf8At share, so both agree on what is
 * well formed: the first puts "?" for a bad byte and goes on, the second stops there. UTF-8 is
 * written through appendUtf8. The table in the header is indexed in one direction and searched in
 * the other.
 */
#include "Windows1252.h"

namespace velmora {

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// The character of the well-formed sequence at i and its length, or a
// length of 0 when the bytes there are not one.
struct Decoded {
    char32_t c = 0;
    std::size_t length = 0;
};

Decoded decodeAt(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length;
    char32_t c;
    char32_t least;
    // C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    // Checked before any later byte is read, so byte(k) stays inside text; i is below the size in
    // both callers, so the subtraction cannot wrap.
    if (text.size() - i < length)
        return {};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return {};
        c = (c << 6) | (byte(k) & 0x3F);
    }
    // Catches what the bit patterns let through: E0 80 80 decodes to 0, below the least of 0x800,
    // and F4 90 80 80 to 0x110000.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {};
    return {c, length};
}

}  // namespace

std::optional<char> cp1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // A character in 0x80-0x9F is found only if the table holds it: 0x81 gives its own byte, 0x80
    // gives nothing.
    for (std::size_t i = 0; i < cp1252High.size(); ++i)
        if (cp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

std::string utf8FromCp1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char byte : bytes)
        appendUtf8(out, cp1252Character(static_cast<unsigned char>(byte)));
    return out;
}

Cp1252Text cp1252FromUtf8(std::string_view utf8)
{
    Cp1252Text out;
    out.bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        Decoded d = decodeAt(utf8, i);
        std::optional<char> byte = d.length ? cp1252Byte(d.c) : std::nullopt;
        out.bytes += byte ? *byte : '?';
        out.replaced += byte ? 0 : 1;
        // A bad byte is passed alone, so decoding resumes at the very next one; a valid character
        // without a byte is passed whole and counts as one replacement.
        i += d.length ? d.length : 1;
    }
    return out;
}

std::optional<std::size_t> invalidUtf8At(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = decodeAt(text, i).length;
        if (length == 0)
            return i;
        i += length;
    }
    return std::nullopt;
}

std::size_t utf8Length(std::string_view utf8)
{
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx; counting the others counts each character once,
    // by its first byte.
    for (char byte : utf8)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

}  // namespace velmora
