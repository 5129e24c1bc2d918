#pragma once
// Release dates: the sheet's one text field and PAD's three numbers.

#include <optional>
#include <string>
#include <string_view>

namespace velmora::pad {

struct ReleaseDate {
    int month = 0;
    int day = 0;
    int year = 0;  // four digits
};

bool isDate(int month, int day, int year);
int daysInMonth(int month, int year);

// The sheet's text as month, day and year with one separator (the same
// non-digit twice) and a year of two or four digits, or as yyyy-mm-dd.
// Nothing for any other text or a day that does not exist.
std::optional<ReleaseDate> dateFromSheet(std::string_view text);

// A two-digit year as POSIX reads one (strptime's %y): 69-99 are 1969-1999,
// 00-68 are 2000-2068.
int fullYear(int twoDigits);

// Whether a year comes back as itself from the sheet's two digits.
bool keepsInTwoDigits(int year);

// "mm/dd/yy", which fills the sheet's eight characters.
std::string sheetText(const ReleaseDate& date);

// A PAD date part: one or two digits for month and day, four for the year.
std::optional<int> datePart(std::string_view text, std::size_t minDigits, std::size_t maxDigits);

// The date of PAD's three parts when each is one and the day exists.
std::optional<ReleaseDate> dateFromParts(std::string_view month, std::string_view day, std::string_view year);

}  // namespace velmora::pad
