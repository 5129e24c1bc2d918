/*
 * Goes through padRules() in order and words a message for each element that fails. problemOf
 * gives the message, and an empty one tells checkPad that the element passes. It looks for a
 * missing value first, then applies the rule, and compares the release day with its month and year
 * last, so only the first failure found is reported.
 */
#include "PadCheck.h"

#include "pad/PadDate.h"
#include "pad/PadRules.h"
#include "storage/Windows1252.h"

#include <algorithm>

namespace velmora::pad {

namespace {

// The value as a problem line shows it: on one line, and no longer than
// the line can bear.
std::string shown(std::string_view value)
{
    constexpr std::size_t longest = 60;
    std::string text;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A byte of the form 10xxxxxx continues a UTF-8 character, so only first bytes are counted
        // and the cut falls between characters: 61 two-byte letters show as 60 letters, 120 bytes,
        // and the total of 61.
        const bool starts = (static_cast<unsigned char>(value[i]) & 0xC0) != 0x80;
        if (starts && ++characters > longest) {
            return "\"" + text + "...\" (" + std::to_string(utf8Length(value)) + " characters)";
        }
        text += value[i] == '\n' ? std::string("\\n") : std::string(1, value[i]);
    }
    return "\"" + text + "\"";
}

bool isRequired(std::string_view path)
{
    const auto& required = requiredPaths();
    return std::find(required.begin(), required.end(), path) != required.end();
}

// A day that the release month lacks, when month and year are dates themselves.
bool isPastTheMonth(const PadValues& values)
{
    const auto month = datePart(valueAt(values, path::ReleaseMonth), 1, 2);
    const auto year = datePart(valueAt(values, path::ReleaseYear), 4, 4);
    const auto day = datePart(valueAt(values, path::ReleaseDay), 1, 2);
    // The month is held to 1-12 before daysInMonth uses it as an index. Day 30 of month 2 in 2023
    // gives 30 > 28.
    return month && year && day && *month >= 1 && *month <= 12 && *year >= 1 && *day > daysInMonth(*month, *year);
}

// The problem of one element's value, or an empty message.
std::string problemOf(const PadValues& values, const PadRule& rule)
{
    const auto found = values.find(rule.path);
    if (found == values.end() || found->second.empty()) {
        if (isRequired(rule.path))
            return "required, but empty";
        // An absent optional element is passed over, but one that is present and empty still has
        // to satisfy its rule.
        if (found == values.end())
            return "";
    }
    const std::string& value = found->second;
    if (!rule.holds(value)) {
        if (rule.upTo)
            return std::to_string(utf8Length(value)) + " characters, more than the " + std::to_string(rule.upTo) +
                   " allowed";
        return (value.empty() ? std::string("empty") : shown(value)) + ", but the PAD 4.0 rule is: " +
               std::string(rule.text);
    }
    if (rule.path == path::ReleaseDay && isPastTheMonth(values))
        return shown(value) + " is not a day of the release month";
    return "";
}

}  // namespace

std::vector<PadProblem> checkPad(const PadValues& values)
{
    std::vector<PadProblem> problems;
    for (const PadRule& rule : padRules())
        if (std::string message = problemOf(values, rule); !message.empty())
            problems.push_back({std::string(rule.path), std::move(message)});
    return problems;
}

std::string problemLine(const PadProblem& problem) { return fullPath(problem.path) + ": " + problem.message; }

}  // namespace velmora::pad
