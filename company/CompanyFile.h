#pragma once
// "company.dat": the author's eight contact lines, one whole value per line.

#include "storage/FileSystem.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr std::string_view companyFileName = "company.dat";
inline constexpr std::size_t companyLineCount = 8;

// The file's contents for the given field texts, each untrimmed and ended by CR LF.
std::string companyFileText(const std::vector<std::string_view>& values);

// Up to `count` first lines of an existing file, read in chunks so that a
// huge file costs no more than the lines wanted. A file with fewer lines
// gives fewer values.
Result<std::vector<std::string>> readFirstLines(FileSystem& fs, const std::string& name,
                                                std::size_t count);

}  // namespace velmora
