#pragma once
// "company.dat": the author's eight contact lines, one whole value per line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr std::string_view companyFileName = "company.dat";
inline constexpr std::size_t companyLineCount = 8;
// The eight lines fill single-line fields; a megabyte is far more than any
// address, and keeps a huge file from being read whole at start-up.
inline constexpr std::size_t companyLinesLimit = 1 << 20;

// The file's contents for the given field texts, each untrimmed and ended by CR LF.
std::string companyFileText(const std::vector<std::string_view>& values);

}  // namespace velmora
