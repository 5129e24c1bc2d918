// Whole processes: the program's start-up to a shown window against the
// smallest Qt Widgets program, and the resident memory with the 100,000-site
// list open.

#include "BenchData.h"
#include "Budgets.h"
#include "Cases.h"
#include "Spawn.h"

#include <sstream>

namespace velmora::bench {

namespace {

constexpr long sites = 100000;

// Both programs in turn in every round, each timed on its own.
void startup(benchmark::State& state)
{
    const std::string& directory = dataSet(sites).dir.path();
    bool ran = true;
    auto start = [&](const char* program) {
        return [&, program] { ran = runProgram(program, {}, directory) == 0 && ran; };
    };
    timeInTurn(state, {start(VELMORA_BENCH_APP), {}}, {start(MINIMAL_QT_APP), {}});
    if (!ran)
        state.SkipWithError("a program failed");
}

// Runs the benchmark app with option in the folder of sites, one process a
// round, and reports what it printed as the case's counters.
void runReporting(benchmark::State& state, const char* option, long sites)
{
    std::string output;
    timeRounds(state, [&] {
        output.clear();
        if (runProgram(VELMORA_BENCH_APP, {option}, dataSet(sites).dir.path(), &output) != 0)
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
    runReporting(state, "--open-web-list", sites);
    state.counters["resident_MB"] = state.counters["resident_kib"] / 1024;
    if (state.counters["entries"] != static_cast<double>(sites))
        state.SkipWithError("the list did not open whole");
}

// Peak memory in a fresh process that opens the list of a million sites,
// deletes one, adds one and edits one, against the list's own size.
void changeHugeListMemory(benchmark::State& state)
{
    const DataSet& set = dataSet(hugeList);
    runReporting(state, "--change-web-list", hugeList);
    state.counters["peak_MB"] = state.counters["peak_kib"] / 1024;
    state.counters["list_MB"] = static_cast<double>(set.siteRecords.size()) / (1 << 20);
    // One site deleted, one added.
    if (state.counters["entries"] != static_cast<double>(hugeList))
        state.SkipWithError("the commands did not all change the list");
    set.dir.write(webList, set.siteRecords);
}

void registerCases()
{
    // A process start varies more than a command: give it more rounds.
    addCase("Startup", startup, [](auto* c) { c->MinTime(2); });
    addCase("OpenListProcess/100000", openListMemory, [](auto* c) { c->Iterations(1); });
    ratioAtMost("start-up to a shown window: the program / a minimal Qt Widgets program",
               {"Startup", windowCounter}, {"Startup", floorCounter}, 1.5);
    atMost("resident memory with the 100,000-site list open", {"OpenListProcess/100000", "resident_MB"}, 60, "MB");
    addCase("ChangeListProcess/1000000", changeHugeListMemory, [](auto* c) { c->Iterations(1)->Repetitions(1); });
    ratioAtMost("peak resident memory, 1,000,000 sites, Delete, Add Site and Edit Site: the program / the list's size",
                {"ChangeListProcess/1000000", "peak_MB"}, {"ChangeListProcess/1000000", "list_MB"}, 2, "MB");
    forComparison("the web list of 100,000 sites opened first in a fresh process",
                  {"OpenListProcess/100000", "open_ms"});
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
