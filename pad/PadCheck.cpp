/*
 * Judges the values of a PAD file and words what is wrong with them. checkPad walks writtenPaths()
 * and asks problemOf about each element, which answers with one message or an empty one; the tests
 * on a value's form run only once it is known not to be empty. The values are not changed, so
 * export can check what it is about to write and the check command a file it has read. problemLine
 * turns a result into the text that is listed.
 */
#include "PadCheck.h"

#include "pad/PadDate.h"
#include "storage/Windows1252.h"

#include <algorithm>

namespace velmora::pad {

namespace {

using namespace path;

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// ASCII digits only: no sign, blank or grouping. With decimals a point needs a digit on both
// sides, so "1.5" passes while ".5" and "5." do not; without decimals the point itself is a wrong
// character.
bool isNumber(std::string_view text, bool decimals)
{
    const std::size_t point = decimals ? text.find('.') : std::string_view::npos;
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return !whole.empty() && digits(whole) && digits(fraction) &&
           (point == std::string_view::npos || !fraction.empty());
}

bool isMonth(std::optional<int> month) { return month && *month >= 1 && *month <= 12; }
bool isYear(std::optional<int> year) { return year && *year >= 1; }

// The problem of one element's value, or an empty message.
std::string problemOf(const PadValues& values, std::string_view path)
{
    const std::string_view value = valueAt(values, path);
    if (value.empty()) {
        const auto& required = requiredPaths();
        return std::find(required.begin(), required.end(), path) != required.end() ? "required, but empty" : "";
    }
    for (const DescriptionLimit& limit : descriptionLimits()) {
        // Characters are counted, not bytes: 45 times "é" is 90 bytes of UTF-8 and still meets a
        // limit of 45.
        const std::size_t length = utf8Length(value);
        if (limit.path == path && length > limit.characters)
            return std::to_string(length) + " characters, more than the " + std::to_string(limit.characters) +
                   " allowed";
    }
    if (path == ReleaseMonth && !isMonth(datePart(value, 1, 2)))
        return quoted(value) + " is not a month";
    if (path == ReleaseYear && !isYear(datePart(value, 4, 4)))
        return quoted(value) + " is not a four-digit year";
    if (path == ReleaseDay) {
        // Measured against the month when month and year are dates themselves.
        auto month = datePart(valueAt(values, ReleaseMonth), 1, 2);
        auto year = datePart(valueAt(values, ReleaseYear), 4, 4);
        // A bad month or year is reported under its own element, so the day is then held only to
        // 31: day 31 with month 13 passes here, while day 29 of 02/2023 does not, as days is 28.
        // Testing the month first also keeps daysInMonth inside its table.
        const int days = isMonth(month) && isYear(year) ? daysInMonth(*month, *year) : 31;
        auto day = datePart(value, 1, 2);
        if (!day || *day < 1 || *day > days)
            return quoted(value) + " is not a day of the release month";
    }
    if ((path == SizeBytes || path == SizeK || path == SizeMB) && !isNumber(value, path == SizeMB))
        return quoted(value) + " is not a number";
    return "";
}

}  // namespace

std::vector<PadProblem> checkPad(const PadValues& values)
{
    std::vector<PadProblem> problems;
    for (std::string_view path : writtenPaths())
        if (std::string message = problemOf(values, path); !message.empty())
            problems.push_back({std::string(path), std::move(message)});
    return problems;
}

std::string problemLine(const PadProblem& problem) { return fullPath(problem.path) + ": " + problem.message; }

}  // namespace velmora::pad
