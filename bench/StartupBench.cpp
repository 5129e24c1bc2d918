// Whole processes: the program's start-up to a shown window in turn with the
// smallest Qt Widgets program; the resident memory with the 100,000-site
// list open; and the peak memory of each list command, at 100,000 and
// 1,000,000 sites, each in a fresh process.

#include "BenchData.h"
#include "Cases.h"
#include "Spawn.h"
#include "sites/SiteRecord.h"

#include <sstream>

namespace velmora::bench {

namespace {

// Both programs in turn in every round, each timed on its own.
void startup(benchmark::State& state)
{
    const std::string& directory = dataSet(usualList).dir.path();
    bool ran = true;
    auto start = [&](const char* program) {
        return Side{clocked([&, program] { ran = runProgram(program, {}, directory) == 0 && ran; }), {}};
    };
    timeInTurn(state, start(VELMORA_BENCH_APP), start(MINIMAL_QT_APP));
    if (!ran)
        state.SkipWithError("a program failed");
}

// Runs the benchmark app with arguments in the folder of sites, one process
// a round, and reports what it printed as the case's counters.
void runReporting(benchmark::State& state, const std::vector<std::string>& arguments, long sites)
{
    std::string output;
    timeRounds(state, [&] {
        output.clear();
        if (runProgram(VELMORA_BENCH_APP, arguments, dataSet(sites).dir.path(), &output) != 0)
            state.SkipWithError("the program failed");
    });
    std::istringstream lines(output);
    std::string name;
    double value;
    while (lines >> name >> value)
        state.counters[name] = value;
}

void openListMemory(benchmark::State& state)
{
    runReporting(state, {"--open-web-list"}, usualList);
    state.counters["resident_MB"] = state.counters["resident_kib"] / 1024;
    if (state.counters["entries"] != static_cast<double>(usualList))
        state.SkipWithError("the list did not open whole");
}

// What the web list shows after each command.
struct Command {
    const char* name;
    long entries(long sites) const
    {
        const std::string_view n = name;
        if (n == "distribution-list")
            return sites - static_cast<long>(recordedSites(sites));
        if (n == "add")
            return sites;  // one taken off first
        if (n == "delete")
            return sites - 1;
        return sites;  // the list, an edit, and a delete, an add and an edit in a row
    }
};

// The process's peak against the list's own size.
void peakMemory(benchmark::State& state, Command command, long sites)
{
    const DataSet& set = dataSet(sites);
    // The largest list is at the bound a list may have: an added site needs
    // the room of one taken off.
    if (std::string_view(command.name) == "add")
        set.dir.truncate(webList, set.siteRecords.size() - SiteRecord::length);
    runReporting(state, {"--peak", command.name}, sites);
    state.counters["peak_MB"] = state.counters["peak_kib"] / 1024;
    state.counters["list_MB"] = static_cast<double>(set.siteRecords.size()) / (1 << 20);
    state.counters["ratio"] = state.counters["peak_MB"] / state.counters["list_MB"];
    if (state.counters["entries"] != static_cast<double>(command.entries(sites)))
        state.SkipWithError("the command did not change the list as asked");
    set.dir.write(webList, set.siteRecords);
    set.dir.sync(webList);
}

void registerCases()
{
    // A process start varies more than a command: give it more rounds.
    addCase("Startup", startup, [](auto* c) { c->MinTime(2); });
    addCase("OpenListProcess/100000", [](auto& state) { openListMemory(state); }, [](auto* c) { c->Iterations(1); });
    for (const char* name : {"maintenance-list", "distribution-list", "add", "edit", "delete", "change"})
        for (long sites : {usualList, hugeList})
            addCase("Peak/" + std::string(name) + "/" + std::to_string(sites),
                    [command = Command{name}, sites](auto& state) { peakMemory(state, command, sites); },
                    [](auto* c) { c->Iterations(1)->Repetitions(1); });
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
