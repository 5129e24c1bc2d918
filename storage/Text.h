#pragma once
// Single-byte (Windows-1252) text helpers shared by every subsystem.

#include <string>
#include <string_view>

namespace velmora {

// Removes leading and trailing spaces (byte 32 only; tabs and line breaks stay).
std::string_view trim(std::string_view text);
std::string trimmed(std::string_view text);

// Upper case by the Windows-1252 letters, accented ones included (é -> É).
char upperCase(char c);
std::string upperCase(std::string_view text);

// upperCase(a) == upperCase(b), without making either.
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace velmora
