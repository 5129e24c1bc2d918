#pragma once
// A table row's words as a test's name: run together, each capitalised, all
// but letters and digits left out ("a date of 1999" as "ADateOf1999").

#include <cctype>
#include <string>

namespace velmora::test {

inline std::string caseName(const char* words)
{
    std::string name;
    bool wordStart = true;
    for (const char* c = words; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = false;
    }
    return name;
}

}  // namespace velmora::test
