#pragma once
// The date written into history lines, and the separator it uses.

#include <string>
#include <string_view>

namespace velmora {

struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;
};

// "mm/dd/yy" with the given separator in place of "/".
std::string dateStamp(const Date& date, std::string_view separator);

// The one character between day, month and year in a numeric short date
// pattern such as "M/d/yy" or "dd.MM.yy". Patterns without one such character
// ("d MMM yyyy", "yyyy. MM. dd.") give "/", so a stamp is always 8 characters.
std::string dateSeparatorOf(std::string_view shortDatePattern);

}  // namespace velmora
