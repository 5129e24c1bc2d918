#pragma once
// Registration of benchmark cases with the settings they all share: wall
// clock time (a command's cost includes waiting for the disk), reported in
// milliseconds.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace velmora::bench {

inline const std::vector<long> listSizes{1000, 10000, 100000};

using CaseBody = std::function<void(benchmark::State&)>;
using CaseSettings = std::function<void(benchmark::internal::Benchmark*)>;

// Adds a case, one per size, named "name/size"; without sizes just "name".
// settings, when given, tunes each (repetitions, iterations, minimum time).
void addCase(const std::string& name, CaseBody body, const std::vector<long>& sizes = {},
             CaseSettings settings = {});

// Hands the added cases to Google Benchmark by size, smallest first, and in
// the order added within a size: a command and its floor then run close
// together, which keeps their ratio clear of the machine's slower drifts.
void registerAddedCases();

// Runs a registration function before main, from a file's static scope.
struct Registration {
    explicit Registration(void (*registerCases)()) { registerCases(); }
};

}  // namespace velmora::bench
