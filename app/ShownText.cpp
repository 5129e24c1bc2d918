/*
 * Finds the longest CR LF line of a text and words the two refusals that rest on the
 * longestShownLine limit.
 */
#include "ShownText.h"

namespace velmora {

LongestLine longestLine(std::string_view text)
{
    LongestLine longest;
    std::size_t number = 1;
    // The bound includes text.size(), so what follows a final CR LF counts as an empty last line;
    // the step to size + 2 then ends the loop.
    for (std::size_t start = 0; start <= text.size(); ++number) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end - start > longest.length || longest.number == 0)
            longest = {number, end - start};
        start = end + 2;
    }
    return text.empty() ? LongestLine{} : longest;
}

std::optional<std::string> tooLongToShow(std::string_view fileName, std::string_view text)
{
    const LongestLine longest = longestLine(text);
    if (longest.length <= longestShownLine)
        return std::nullopt;
    return "\"" + std::string(fileName) + "\" cannot be shown: its longest line, line " +
           std::to_string(longest.number) + ", holds " + std::to_string(longest.length) +
           " characters, and the text panel shows lines of up to " + std::to_string(longestShownLine) +
           " characters.\r\nNothing was changed.";
}

std::string pasteTooLong()
{
    return "The text pasted would make a line of more than " + std::to_string(longestShownLine) +
           " characters, more than the text panel shows.\r\nNothing was pasted.";
}

}  // namespace velmora
