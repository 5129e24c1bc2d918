#pragma once
// Single-byte (Windows-1252) text helpers shared by every subsystem.

#include "TextList.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Removes leading and trailing spaces (byte 32 only; tabs and line breaks stay).
std::string_view trim(std::string_view text);
std::string trimmed(std::string_view text);

// Upper case by the Windows-1252 letters, accented ones included (é -> É).
char upperCase(char c);
std::string upperCase(std::string_view text);

// Orders texts ignoring letter case; used for the sorted list panel.
bool lessIgnoringCase(std::string_view a, std::string_view b);
// upperCase(a) == upperCase(b), without making either.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// Sorts by lessIgnoringCase, texts equal ignoring case keeping their order:
// the result of std::stable_sort with it, in a fraction of the time for long
// lists whose texts share a long head (every address starting "http://www.").
void sortIgnoringCase(std::vector<std::string>& texts);
void sortIgnoringCase(TextList& texts);

}  // namespace velmora
