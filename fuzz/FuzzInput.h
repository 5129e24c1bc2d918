#pragma once
// Splits one fuzz input into the contents of two files: everything before
// the first line "--" is the first file, everything after it the second.
// Seeds stay readable text files that way.

#include <string_view>
#include <utility>

inline std::pair<std::string_view, std::string_view> twoFiles(std::string_view input)
{
    constexpr std::string_view marker = "\n--\n";
    const auto at = input.find(marker);
    if (at == std::string_view::npos)
        return {std::string_view(), input};
    return {input.substr(0, at), input.substr(at + marker.size())};
}
