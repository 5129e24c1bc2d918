#pragma once
// Registration of benchmark cases with the settings they all share: each
// round is timed by the case itself, so that what a round must set up or put
// back stays out of its time, and reported in milliseconds.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace velmora::bench {

using CaseBody = std::function<void(benchmark::State&)>;
using CaseSettings = std::function<void(benchmark::internal::Benchmark*)>;

// Adds a case; settings, when given, tune it (repetitions, iterations).
void addCase(const std::string& name, CaseBody body, CaseSettings settings = {});

// Times round in every iteration of the case; between, when given, runs
// before each round, untimed.
void timeRounds(benchmark::State& state, const std::function<void()>& round,
                const std::function<void()>& between = {});

// Runs a registration function before main, from a file's static scope.
struct Registration {
    explicit Registration(void (*registerCases)()) { registerCases(); }
};

}  // namespace velmora::bench
