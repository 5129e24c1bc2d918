/*
 * Ends values with CR LF and splits contents back into views, valid only while those contents
 * live.
 */
#include "LineFile.h"

#include <cstring>

namespace velmora {

std::string lineValue(std::string_view value)
{
    std::string line;
    line.reserve(value.size() + 2);
    line.append(value);
    line.append(crlf);
    return line;
}

std::string_view LineReader::next()
{
    const char* begin = rest_.data();
    const void* found = std::memchr(begin, '\n', rest_.size());
    if (!found) {
        std::string_view line = rest_;
        // Makes atEnd() true, so an unended last line is given once.
        rest_ = {};
        return line;
    }
    std::size_t end = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
    std::string_view line = rest_.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Drops the LF too: "ab\r\n" gives "ab" and leaves nothing.
    rest_.remove_prefix(end + 1);
    return line;
}

}  // namespace velmora
