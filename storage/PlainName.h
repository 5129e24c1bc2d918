#pragma once
// Every file the program forms a name for must stay a plain name in the
// working directory, whatever the user typed into the sheet.

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

bool isPlainName(std::string_view name);

// The message shown when a typed name cannot become a file name, or nothing.
std::optional<std::string> plainNameRefusal(std::string_view name);

}  // namespace velmora
