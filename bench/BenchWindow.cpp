#include "BenchWindow.h"

#include "BenchData.h"
#include "sites/SiteRecord.h"

#include <cstdio>

namespace velmora::bench {

MessageAnswer QuietBoxes::show(const MessageRequest& request)
{
    if (request.buttons != MessageButtons::Ok)
        return MessageAnswer::Yes;
    if (unexpected.empty())
        unexpected = request.text.empty() ? std::string("an empty message") : request.text;
    return MessageAnswer::Ok;
}

std::string UsRegionalSettings::shortDate(const Date& date) const
{
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d/%02d", date.month, date.day, date.year % 100);
    return text;
}

BenchWindow::BenchWindow(const std::string& directory) : parts(directory), window(parts.platform(frame))
{
    window.Form_Load();
    window.CurrentProgram = std::string(benchProgram);
}

void BenchWindow::check(benchmark::State& state) const
{
    if (!parts.boxes.unexpected.empty())
        state.SkipWithError(("the command showed: " + parts.boxes.unexpected).c_str());
}

int rowOf(const ListPanel& list, const std::string& address)
{
    const std::string prefix = address + " ";
    for (std::size_t i = 0; i < list.items().size(); ++i)
        if (list.items()[i].starts_with(prefix + siteSeparator))
            return static_cast<int>(i);
    return -1;
}

}  // namespace velmora::bench
