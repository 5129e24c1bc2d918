#include "PlainName.h"

#include <algorithm>

namespace velmora {

namespace {

// NUL, the other control characters (tab, CR, LF among them) and DEL: no
// one can type them into a file name, and a line break in one splits it.
bool isControl(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }

}  // namespace

bool isPlainName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find('/') == std::string_view::npos && std::ranges::none_of(name, isControl);
}

std::optional<std::string> plainNameRefusal(std::string_view name)
{
    if (isPlainName(name))
        return std::nullopt;
    std::string shown;
    for (char c : name)
        shown += isControl(c) ? '?' : c;
    return "\"" + shown + "\" cannot be used as a file name.\r\n"
           "A file name must not contain \"/\", a NUL or another control character (a tab, a line break), "
           "and must not be \".\" or \"..\".\r\n"
           "Nothing was written.";
}

}  // namespace velmora
