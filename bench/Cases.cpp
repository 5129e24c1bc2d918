/*
 * Registers cases with Google Benchmark and times their rounds by hand. What a round needs first
 * runs before the clock starts, and the measured seconds go to SetIterationTime, which counts
 * because addCase switches every case to manual time.
 */
#include "Cases.h"

#include <chrono>
#include <thread>

namespace velmora::bench {

void addCase(const std::string& name, CaseBody body, CaseSettings settings)
{
    auto* registered = benchmark::RegisterBenchmark(name.c_str(), [body = std::move(body)](benchmark::State& state) {
        body(state);
    });
    registered->UseManualTime()->Unit(benchmark::kMillisecond);
    // Applied last, so that a case's own settings win over the shared ones; an empty function
    // would throw when called.
    if (settings)
        settings(registered);
}

void addSaveCase(const std::string& name, CaseBody body)
{
    // The rests make rounds long: a fixed number keeps the case short.
    addCase(name, std::move(body), [](benchmark::internal::Benchmark* c) { c->Iterations(50); });
}

std::function<void()> beforeEachSave(std::function<void()> between)
{
    return [between = std::move(between)] {
        if (between)
            between();
        // The rest comes after the preparation, so that a sync made there is also followed by 30
        // ms of quiet.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
}

namespace {

double secondsOf(const Side& side)
{
    if (side.between)
        side.between();
    auto started = std::chrono::steady_clock::now();
    side.round();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

void timeInTurn(benchmark::State& state, const Side& window, const Side& floor)
{
    double windowSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const double took = secondsOf(window);
        windowSeconds += took;
        floorSeconds += secondsOf(floor);
        state.SetIterationTime(took);
    }
    // Sums of seconds become mean milliseconds: rounds of 0.010 and 0.014 s give 0.024 / 2 * 1e3 =
    // 12.
    const auto rounds = static_cast<double>(state.iterations());
    state.counters[windowCounter] = windowSeconds / rounds * 1e3;
    state.counters[floorCounter] = floorSeconds / rounds * 1e3;
}

void timeRounds(benchmark::State& state, const std::function<void()>& round, const std::function<void()>& between)
{
    const Side side{round, between};
    for (auto _ : state)
        state.SetIterationTime(secondsOf(side));
}

}  // namespace velmora::bench
