/*
 * Runs the window model without a desktop and times its commands. The quiet message boxes remember
 * the first message that was not a question, and check() turns it into an error of the case.
 */
#include "BenchWindow.h"

#include "BenchData.h"
#include "Floor.h"
#include "sites/SiteRecord.h"

#include <cstdio>

namespace velmora::bench {

MessageAnswer QuietBoxes::show(const MessageRequest& request)
{
    if (request.buttons != MessageButtons::Ok)
        return MessageAnswer::Yes;
    // Later messages do not replace the first. An empty text gets a substitute, because check()
    // reads an empty string as no message.
    if (unexpected.empty())
        unexpected = request.text.empty() ? std::string("an empty message") : request.text;
    return MessageAnswer::Ok;
}

std::string UsRegionalSettings::shortDate(const Date& date) const
{
    char text[16];
    // December 3, 1999 becomes "12/3/99"; a year such as 2005 keeps its zero as "05".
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

void timeCommand(benchmark::State& state, const std::string& directory, void (MainWindow::*command)(),
                 const std::function<void(BenchWindow&)>& prepare)
{
    // One window serves all rounds, so each starts from the state the last one left.
    BenchWindow w(directory);
    if (prepare)
        prepare(w);
    for (auto _ : state) {
        (w.window.*command)();
        benchmark::ClobberMemory();
    }
    w.check(state);
}

void timeReading(benchmark::State& state, const BenchDir& dir, std::initializer_list<std::string_view> names)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readOnce(dir, names));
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
