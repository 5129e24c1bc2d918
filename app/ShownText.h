#pragma once
// What the text panel can show. It shows each line of a text as one
// paragraph, and the toolkit lays a paragraph out whole after every key
// typed into it, in a time that grows with its length: a file with a longer
// line is refused rather than shown with the window stuck on every key.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The most characters one line (up to its CR LF) of a shown text holds: at
// about a third of a second a key in it (docs/performance.md).
inline constexpr std::size_t longestShownLine = 1'000'000;

struct LongestLine {
    std::size_t number = 0;  // from 1; 0 for an empty text
    std::size_t length = 0;  // in characters, its CR LF not counted
};

// The longest of the lines ended by CR LF (a lone CR or LF stays within its
// line, as the panel shows it); the first of them where several are longest.
LongestLine longestLine(std::string_view text);

// The message refusing to show the text read from fileName, or nothing when
// every line of it can be shown.
std::optional<std::string> tooLongToShow(std::string_view fileName, std::string_view text);

// The message refusing a paste that would make a longer line.
std::string pasteTooLong();

}  // namespace velmora
