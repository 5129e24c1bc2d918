#pragma once
// Text files of CR LF lines, read back one whole line per value.

#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view crlf = "\r\n";

// A value as it is written: its characters, then CR LF.
std::string lineValue(std::string_view value);

// Walks the lines of a file's contents without copying them. A line ends at
// CR LF; a lone LF (a file saved by a Linux editor) ends it too. A last line
// without its line end is still a value; after a final line end there is none.
class LineReader {
public:
    explicit LineReader(std::string_view contents) : rest_(contents) {}

    bool atEnd() const { return rest_.empty(); }
    std::string_view next();

private:
    std::string_view rest_;
};

// Calls take(line) for each line of contents in order, the lines exactly as
// LineReader gives them.
template <class Take>
void forEachLine(std::string_view contents, Take take)
{
    LineReader lines(contents);
    while (!lines.atEnd())
        take(lines.next());
}

}  // namespace velmora
