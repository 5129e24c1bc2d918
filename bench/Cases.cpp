#include "Cases.h"

#include <chrono>

namespace velmora::bench {

void addCase(const std::string& name, CaseBody body, CaseSettings settings)
{
    auto* registered = benchmark::RegisterBenchmark(name.c_str(), [body = std::move(body)](benchmark::State& state) {
        body(state);
    });
    registered->UseManualTime()->Unit(benchmark::kMillisecond);
    if (settings)
        settings(registered);
}

void timeRounds(benchmark::State& state, const std::function<void()>& round, const std::function<void()>& between)
{
    for (auto _ : state) {
        if (between)
            between();
        auto started = std::chrono::steady_clock::now();
        round();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(took.count());
    }
}

}  // namespace velmora::bench
