#include "PlainName.h"

namespace velmora {

bool isPlainName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::string> plainNameRefusal(std::string_view name)
{
    if (isPlainName(name))
        return std::nullopt;
    std::string shown;
    for (char c : name)
        shown += c == '\0' ? '?' : c;
    return "\"" + shown + "\" cannot be used as a file name.\r\n"
           "A file name must not contain \"/\" or a NUL character, and must not be \".\" or \"..\".\r\n"
           "Nothing was written.";
}

}  // namespace velmora
