#include "Cp1252.h"

#include "storage/Windows1252.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace velmora::ui {

namespace {

const std::unordered_map<char16_t, char>& encodeHigh()
{
    static const auto table = [] {
        std::unordered_map<char16_t, char> map;
        for (std::size_t i = 0; i < cp1252High.size(); ++i)
            map.emplace(cp1252High[i], static_cast<char>(0x80 + i));
        return map;
    }();
    return table;
}

char16_t decode(unsigned char byte) { return static_cast<char16_t>(cp1252Character(byte)); }

// True when the eight bytes from i are all below 0x80.
bool asciiWordAt(std::string_view bytes, std::size_t i)
{
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    return (word & 0x8080808080808080ull) == 0;
}

bool isSurrogatePairAt(QStringView text, qsizetype i)
{
    return QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

// The byte of the character at i, or "?"; a pair of surrogates is one
// character, and i is left on its second half.
char encode(QStringView text, qsizetype& i)
{
    const char16_t c = text[i].unicode();
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    if (auto found = encodeHigh().find(c); found != encodeHigh().end())
        return found->second;
    if (isSurrogatePairAt(text, i))
        ++i;
    return '?';
}

}  // namespace

QString fromCp1252(std::string_view bytes)
{
    // Windows-1252 is Latin-1 but for 0x80-0x9F: take Qt's fast Latin-1
    // conversion and mend those few bytes after it.
    QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QChar* out = nullptr;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Plain ASCII, most of any text, is passed over eight bytes at a time.
        if (i + 8 <= bytes.size() && asciiWordAt(bytes, i)) {
            i += 8;
            continue;
        }
        auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80 && byte <= 0x9F) {
            if (!out)
                out = text.data();
            out[i] = QChar(decode(byte));
        }
        ++i;
    }
    return text;
}

std::string toCp1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes += encode(text, i);
    return bytes;
}

bool hasCp1252Form(char16_t c)
{
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF) || encodeHigh().contains(c);
}

QString representable(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (hasCp1252Form(c)) {
            out += QChar(c);
        } else {
            if (isSurrogatePairAt(text, i))
                ++i;
            out += u'?';
        }
    }
    return out;
}

QString fromModelText(std::string_view bytes)
{
    std::string lines;
    lines.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        lines += bytes[i];
    }
    return fromCp1252(lines);
}

QString toDocumentText(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            *out++ = u'\n';
            ++i;
        } else if (byte == '\n') {
            *out++ = QChar::LineSeparator;
        } else if (byte == '\r') {
            *out++ = QChar(loneCrSymbol);
        } else {
            *out++ = QChar(decode(byte));
        }
    }
    text.truncate(out - text.constData());
    return text;
}

std::string fromDocumentText(QStringView raw)
{
    // Written through a pointer into room for the longest result (every
    // character a paragraph break, two bytes): a megabyte of notes is read
    // back on every save.
    std::string bytes(2 * static_cast<std::size_t>(raw.size()), '\0');
    char* out = bytes.data();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        switch (raw[i].unicode()) {
        case QChar::ParagraphSeparator:
        case u'\n':
            *out++ = '\r';
            *out++ = '\n';
            break;
        case QChar::LineSeparator: *out++ = '\n'; break;
        case loneCrSymbol: *out++ = '\r'; break;
        default: *out++ = encode(raw, i); break;
        }
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

}  // namespace velmora::ui
