/*
 * Registers cases under manual timing and supplies the loops that run their rounds. A Side's
 * between goes first, off the clock; its round then returns seconds, which the loops pass to
 * SetIterationTime once per iteration.
 */
#include "Cases.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <thread>

namespace velmora::bench {

void addCase(const std::string& name, CaseBody body, CaseSettings settings)
{
    auto* registered = benchmark::RegisterBenchmark(name.c_str(), [body = std::move(body)](benchmark::State& state) {
        body(state);
    });
    registered->UseManualTime()->Unit(benchmark::kMillisecond);
    // The spread of the repetitions, beside Google Benchmark's own mean,
    // median and standard deviation.
    registered->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    registered->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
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
        // What the round's preparation changed is painted, as it is on the
        // screen long before a user's next click.
        QApplication::processEvents();
        // Last of the steps, so that any sync made by between is at least 30 ms old when the round
        // starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
}

std::function<double()> clocked(std::function<void()> round)
{
    return [round = std::move(round)] {
        const auto started = std::chrono::steady_clock::now();
        round();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
}

namespace {

double secondsOf(const Side& side)
{
    // An empty between is allowed; calling it unchecked would throw std::bad_function_call.
    if (side.between)
        side.between();
    return side.round();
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
    using benchmark::Counter;
    // kAvgIterations divides the sum by the iterations: 50 rounds adding up to 0.6 s show as 600 /
    // 50 = 12 ms.
    state.counters["window_ms"] = Counter(windowSeconds * 1e3, Counter::kAvgIterations);
    state.counters["floor_ms"] = Counter(floorSeconds * 1e3, Counter::kAvgIterations);
    // The ratio of the sums, not the mean of each round's ratio: 10 and 30 ms against 10 and 10 ms
    // give 40 / 20 = 2. A floor that took no time gives 0 instead of a division by zero.
    state.counters["ratio"] = floorSeconds > 0 ? windowSeconds / floorSeconds : 0;
}

void timeRounds(benchmark::State& state, const Side& side)
{
    for (auto _ : state)
        state.SetIterationTime(secondsOf(side));
}

void timeRounds(benchmark::State& state, const std::function<void()>& round) { timeRounds(state, {clocked(round), {}}); }

}  // namespace velmora::bench
