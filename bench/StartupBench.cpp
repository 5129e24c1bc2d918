// Whole processes: the program's start-up against the smallest Qt Widgets
// program, and the resident memory with a 100,000-site list open.

#include "BenchData.h"
#include "Cases.h"
#include "Spawn.h"
#include "Targets.h"

#include <chrono>
#include <sstream>

namespace velmora::bench {

namespace {

// Both programs in turn in every round, each timed on its own, so that a
// change in the machine's load falls on both alike.
void startup(benchmark::State& state)
{
    const DataSet& set = dataSet(1000);
    double velmora = 0;
    double minimal = 0;
    auto timed = [&set](const char* program, double& total) {
        auto started = std::chrono::steady_clock::now();
        bool ran = runProgram(program, {}, set.dir.path()) == 0;
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        return ran;
    };
    for (auto _ : state)
        if (!timed(VELMORA_BENCH_APP, velmora) || !timed(MINIMAL_QT_APP, minimal)) {
            state.SkipWithError("a program failed");
            break;
        }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["velmora_ms"] = velmora / rounds;
    state.counters["minimal_qt_ms"] = minimal / rounds;
    state.counters["ratio"] = velmora / minimal;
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
    addCase("Startup", startup, {}, [](auto* c) { c->MinTime(2); });
    addCase("OpenListProcess", openListMemory, {100000}, [](auto* c) { c->Iterations(1); });
    addTarget(CounterTarget{"start-up to a shown window: the program / a minimal Qt Widgets program",
                            "Startup", "ratio", 1.5});
    addTarget(CounterTarget{"resident memory with a 100,000-site list open, MB", "OpenListProcess/100000",
                            "resident_MB", 100});
}

const Registration registration(registerCases);

}  // namespace

}  // namespace velmora::bench
