/*
 * Turns the sheet's date text and PAD's three date parts into numbers, and a date back into sheet
 * text. Both ways in cut the text into runs of digits with leadingDigits, convert them with
 * numberOf and end in checked, so a ReleaseDate they return is a day that exists. Text that does
 * not fit gives an empty optional.
 */
#include "PadDate.h"

#include <cstdio>

namespace velmora::pad {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits at the front of text, at most 4 (no date part is longer).
std::string_view leadingDigits(std::string_view text)
{
    std::size_t n = 0;
    // Up to five digits are taken, so a run that is too long fails the size tests of the callers,
    // and numberOf gets 99999 at most from it, which fits an int.
    while (n < text.size() && n < 5 && isDigit(text[n]))
        ++n;
    return text.substr(0, n);
}

int numberOf(std::string_view digits)
{
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

std::optional<ReleaseDate> checked(int month, int day, int year)
{
    if (!isDate(month, day, year))
        return std::nullopt;
    return ReleaseDate{month, day, year};
}

}  // namespace

int daysInMonth(int month, int year)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be 1 to 12, since it indexes the table. February has 28 days in 1900 and 29
    // in 2000.
    return month == 2 && leap ? 29 : days[month - 1];
}

bool isDate(int month, int day, int year)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(month, year);
}

std::optional<ReleaseDate> dateFromSheet(std::string_view text)
{
    // yyyy-mm-dd
    if (text.size() == 10 && text[4] == '-' && text[7] == '-' && leadingDigits(text).size() == 4 &&
        leadingDigits(text.substr(5)).size() == 2 && leadingDigits(text.substr(8)).size() == 2)
        return checked(numberOf(text.substr(5, 2)), numberOf(text.substr(8, 2)), numberOf(text.substr(0, 4)));

    const std::string_view month = leadingDigits(text);
    // A month that fills the whole text is refused here, so the separator read next lies within
    // the text.
    if (month.empty() || month.size() > 2 || month.size() == text.size())
        return std::nullopt;
    // Whatever follows the month is the separator, and the same character must follow the day:
    // 7/4/98 gives month 7, day 4 and year 1998, while 7/4-98 is refused.
    const char separator = text[month.size()];
    text.remove_prefix(month.size() + 1);
    const std::string_view day = leadingDigits(text);
    if (day.empty() || day.size() > 2 || day.size() == text.size() || text[day.size()] != separator)
        return std::nullopt;
    text.remove_prefix(day.size() + 1);
    const std::string_view year = leadingDigits(text);
    if (year.size() != text.size() || (year.size() != 2 && year.size() != 4))
        return std::nullopt;
    return checked(numberOf(month), numberOf(day), year.size() == 2 ? fullYear(numberOf(year)) : numberOf(year));
}

int fullYear(int twoDigits) { return twoDigits >= 69 ? 1900 + twoDigits : 2000 + twoDigits; }

bool keepsInTwoDigits(int year) { return year >= 1969 && year <= 2068; }

std::string sheetText(const ReleaseDate& date)
{
    char text[16];
    // The remainders keep each part to two digits: month 7, day 4 and year 2005 give 07/04/05.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month % 100, date.day % 100, date.year % 100);
    return text;
}

std::optional<int> datePart(std::string_view text, std::size_t minDigits, std::size_t maxDigits)
{
    const std::string_view digits = leadingDigits(text);
    // The digits must be the whole text, so a space before or after them is refused too.
    if (digits.size() != text.size() || digits.size() < minDigits || digits.size() > maxDigits)
        return std::nullopt;
    return numberOf(digits);
}

std::optional<ReleaseDate> dateFromParts(std::string_view month, std::string_view day, std::string_view year)
{
    auto m = datePart(month, 1, 2);
    auto d = datePart(day, 1, 2);
    auto y = datePart(year, 4, 4);
    if (!m || !d || !y)
        return std::nullopt;
    return checked(*m, *d, *y);
}

}  // namespace velmora::pad
