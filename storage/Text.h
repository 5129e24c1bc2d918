#pragma once
// Single-byte (Windows-1252) text helpers shared by every subsystem.

#include <array>
#include <string>
#include <string_view>

namespace velmora {

// Removes leading and trailing spaces (byte 32 only; tabs and line breaks stay).
std::string_view trim(std::string_view text);
std::string trimmed(std::string_view text);
// The same, inline and a byte at a time: for the many short lines of a long
// history, which have few spaces around them, a call per line costs more
// than the loop.
inline std::string_view trimFew(std::string_view text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && *begin == ' ')
        ++begin;
    while (end != begin && end[-1] == ' ')
        --end;
    return {begin, static_cast<std::size_t>(end - begin)};
}

// Upper case by the Windows-1252 letters, accented ones included (é -> É).
// The table serves loops over long texts.
extern const std::array<unsigned char, 256> upperCaseTable;
char upperCase(char c);
std::string upperCase(std::string_view text);

// Orders texts ignoring letter case; used for the sorted list panel.
bool lessIgnoringCase(std::string_view a, std::string_view b);
// upperCase(a) == upperCase(b), without making either.
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace velmora
