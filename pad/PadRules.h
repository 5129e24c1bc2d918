#pragma once
// The PAD 4.0 format's rule for each element that download sites check.

#include <cstddef>
#include <string_view>
#include <vector>

namespace velmora::pad {

struct PadRule {
    std::string_view path;
    std::string_view text;  // the rule in words, as a problem line names it
    bool (*holds)(std::string_view value);
    // For a rule that only limits the length: the characters allowed.
    std::size_t upTo = 0;
};

// In the order of a PAD file's elements.
const std::vector<PadRule>& padRules();

// A date part PAD writes with two or four digits, as a number.
bool isTwoDigitsBetween(std::string_view value, int lowest, int highest);

}  // namespace velmora::pad
