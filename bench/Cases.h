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

// One case per size, named "name/size"; without sizes just "name".
benchmark::internal::Benchmark* addCase(const std::string& name, CaseBody body,
                                        const std::vector<long>& sizes = {});

// Runs a registration function before main, from a file's static scope.
struct Registration {
    explicit Registration(void (*registerCases)()) { registerCases(); }
};

}  // namespace velmora::bench
