/*
 * Names a program's history file and composes one outcome line for it, without touching the file
 * itself.
 */
#include "HistoryLine.h"

#include "storage/Text.h"

namespace velmora {

std::string historyFileName(std::string_view currentProgram)
{
    return std::string(trim(currentProgram)) + ".hst";
}

std::string_view listLetter(std::string_view venue)
{
    if (venue == "mail")
        return "M";
    if (venue == "web")
        return "W";
    return {};
}

std::string historyLine(std::string_view outcome, std::string_view venue, std::string_view stamp,
                        std::string_view site)
{
    // "OK ", "W", a blank, "12/03/99" and ": " make 3 + 1 + 1 + 8 + 2 = 15 characters, the prefix
    // length that readers skip.
    std::string line;
    line.reserve(outcome.size() + 1 + 1 + stamp.size() + 2 + site.size());
    line.append(outcome);
    line.append(listLetter(venue));
    line += ' ';
    line.append(stamp);
    line.append(": ");
    line.append(site);
    return line;
}

}  // namespace velmora
