#pragma once
// What each benchmark case must reach, as ratios of cases measured in the
// same run, and the reporter that prints the figures and the verdicts after
// Google Benchmark's own output.

#include <string>
#include <vector>

namespace velmora::bench {

// A command measured against its floor: reading the files it reads once with
// plain calls. With sizes, the growth from 10,000 to 100,000 is checked too.
// writeFloor, when given, names a second floor that adds the command's
// durable writes (write, fsync, rename) done with plain calls; the command is
// then judged against that floor, which its syncs dominate.
struct CommandTarget {
    std::string label;
    std::string command;     // case name without the size
    std::string floor;       // case name without the size
    std::vector<long> sizes; // empty for a command whose work has no size
    std::string writeFloor;
};

// numerator / denominator compared with limit: at least it, or at most it.
struct RatioTarget {
    std::string label;
    std::string numerator;
    std::string denominator;
    double limit;
    bool atLeast;
};

// A counter a case reports (with no counter named, its time in
// milliseconds), at most limit.
struct CounterTarget {
    std::string label;
    std::string caseName;
    std::string counter;
    double limit;
};

void addTarget(CommandTarget target);
void addTarget(RatioTarget target);
void addTarget(CounterTarget target);

// The limits every command shares.
inline constexpr double floorLimit = 5.0;
inline constexpr double growthLimit = 12.0;

// Runs the registered cases with the given flags and prints the tables.
// Returns the process exit code.
int runBenchmarks(int argc, char** argv);

}  // namespace velmora::bench
