// Whole processes: the program's start-up against the smallest Qt Widgets
// program, and the resident memory with a 100,000-site list open.

#include "BenchData.h"
#include "Cases.h"
#include "Spawn.h"
#include "Targets.h"

#include <sstream>

namespace velmora::bench {

namespace {

void startup(benchmark::State& state, const char* program)
{
    const DataSet& set = dataSet(1000);
    for (auto _ : state)
        if (runProgram(program, {}, set.dir.path()) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
}

void openListMemory(benchmark::State& state)
{
    const DataSet& set = dataSet(state.range(0));
    std::string output;
    for (auto _ : state) {
        output.clear();
        if (runProgram(VELMORA_BENCH_APP, {"--open-web-list"}, set.dir.path(), &output) != 0)
            state.SkipWithError("the program failed");
    }
    std::istringstream lines(output);
    std::string name;
    double value;
    while (lines >> name >> value)
        state.counters[name] = value;
    state.counters["resident_MB"] = state.counters["resident_kib"] / 1024;
    if (state.counters["entries"] != static_cast<double>(state.range(0)))
        state.SkipWithError("the list did not open whole");
}

void registerCases()
{
    // A process start varies more than a command: give it more rounds.
    auto longer = [](benchmark::internal::Benchmark* c) { c->MinTime(2); };
    addCase("StartupVelmora", [](benchmark::State& s) { startup(s, VELMORA_BENCH_APP); }, {}, longer);
    addCase("StartupMinimalQt", [](benchmark::State& s) { startup(s, MINIMAL_QT_APP); }, {}, longer);
    addCase("OpenListProcess", openListMemory, {100000}, [](auto* c) { c->Iterations(1); });
    addTarget(RatioTarget{"start-up to a shown window: the program / a minimal Qt Widgets program",
                          "StartupVelmora", "StartupMinimalQt", 1.5, false});
    addTarget(CounterTarget{"resident memory with a 100,000-site list open, MB", "OpenListProcess/100000",
                            "resident_MB", 100});
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
