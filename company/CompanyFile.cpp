/*
 * Passes each value through lineValue in the given order; no values give empty text.
 */
#include "CompanyFile.h"

#include "storage/LineFile.h"

namespace velmora {

std::string companyFileText(const std::vector<std::string_view>& values)
{
    std::string text;
    for (std::string_view value : values)
        text += lineValue(value);
    return text;
}

}  // namespace velmora
