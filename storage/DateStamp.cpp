/*
 * Writes a date as two-digit month, day and year, and picks the separator for it by splitting a
 * date pattern into runs of field letters and the text between them. A pattern that is not three
 * numeric fields joined by the same single character falls back to "/".
 */
#include "DateStamp.h"

#include <cctype>
#include <vector>

namespace velmora {

namespace {

std::string twoDigits(int value)
{
    // Keeps the last two digits, so 2024 gives "24"; a remainder keeps its sign in C++, so -5
    // stays -5 and becomes 95.
    value %= 100;
    if (value < 0)
        value += 100;
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::string dateStamp(const Date& date, std::string_view separator)
{
    std::string stamp = twoDigits(date.month);
    stamp += separator;
    stamp += twoDigits(date.day);
    stamp += separator;
    stamp += twoDigits(date.year);
    return stamp;
}

std::string dateSeparatorOf(std::string_view pattern)
{
    const std::string fallback = "/";
    std::vector<std::string_view> fields;
    std::vector<std::string_view> between;
    std::size_t i = 0;
    while (i < pattern.size()) {
        std::size_t start = i;
        char c = pattern[i];
        if (c == 'd' || c == 'M' || c == 'y') {
            while (i < pattern.size() && pattern[i] == c)
                ++i;
            fields.push_back(pattern.substr(start, i - start));
        } else {
            while (i < pattern.size() && pattern[i] != 'd' && pattern[i] != 'M' && pattern[i] != 'y')
                ++i;
            // Text before the first field or after the last is dropped: "yyyy. MM. dd." leaves ".
            // " twice, which the length test below turns down.
            if (!fields.empty() && i < pattern.size())
                between.push_back(pattern.substr(start, i - start));
        }
    }
    if (fields.size() != 3 || between.size() != 2)
        return fallback;
    for (std::string_view field : fields)
        if ((field[0] == 'M' || field[0] == 'd') && field.size() > 2)
            return fallback;  // a month or day name is not a numeric form
    if (between[0] != between[1] || between[0].size() != 1)
        return fallback;
    unsigned char separator = static_cast<unsigned char>(between[0][0]);
    if (std::isalnum(separator) || separator == '\'' || separator < 32 || separator > 126)
        return fallback;
    return std::string(between[0]);
}

}  // namespace velmora
