/*
 * Reduces an element's text to its value by scanning it once, in one of two ways that the caller's
 * flag picks, and trimming the result at the end.
 */
#include "PadText.h"

namespace velmora::pad {

namespace {

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string oneLine(std::string_view text)
{
    std::string value;
    for (std::size_t i = 0; i < text.size();) {
        if (!isXmlSpace(text[i])) {
            value += text[i++];
            continue;
        }
        std::size_t end = i;
        bool breaks = false;
        for (; end < text.size() && isXmlSpace(text[end]); ++end)
            breaks = breaks || isLineBreak(text[end]);
        // A run without a line break is copied as it stands, so "a  b" keeps both spaces while "a
        // \r\n  b" becomes "a b".
        if (breaks)
            value += ' ';
        else
            value.append(text.substr(i, end - i));
        i = end;
    }
    return std::string(trimXmlSpace(value));
}

std::string lines(std::string_view text)
{
    std::string value;
    for (std::size_t begin = 0; begin <= text.size();) {
        std::size_t end = begin;
        while (end < text.size() && !isLineBreak(text[end]))
            ++end;
        std::size_t first = begin;
        std::size_t last = end;
        while (first < last && isBlank(text[first]))
            ++first;
        while (last > first && isBlank(text[last - 1]))
            --last;
        // begin is above 0 only after a break, so LF goes between lines and not before the first.
        if (begin > 0)
            value += '\n';
        value.append(text.substr(first, last - first));
        if (end == text.size())
            break;
        // CR LF is stepped over as one break; taken singly, "a\r\nb" would gain a blank line.
        begin = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    // This also drops blank lines at either end; inner ones stay.
    return std::string(trimXmlSpace(value));
}

}  // namespace

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimXmlSpace(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isXmlSpace(text[first]))
        ++first;
    while (last > first && isXmlSpace(text[last - 1]))
        --last;
    // The result points into the caller's characters, so it must not outlive them.
    return text.substr(first, last - first);
}

std::string normalizedValue(std::string_view text, bool multiLine)
{
    return multiLine ? lines(text) : oneLine(text);
}

}  // namespace velmora::pad
