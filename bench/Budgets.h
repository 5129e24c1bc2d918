#pragma once
// What a user may wait for, each budget a figure of this run's cases and the
// limit it must keep, and the report that prints them all with their
// verdicts after Google Benchmark's own output.

#include <optional>
#include <string>
#include <utility>

namespace velmora::bench {

// A case's median over its repetitions: its time in milliseconds, or a
// counter it reports.
struct Figure {
    Figure(const char* caseName, const char* counter = "") : caseName(caseName), counter(counter) {}
    Figure(std::string caseName, std::string counter = "") : caseName(std::move(caseName)), counter(std::move(counter)) {}
    std::string caseName;
    std::string counter;  // empty for the time
};

// The figure at most limit, in unit.
void atMost(std::string label, Figure figure, double limit, std::string unit = "ms");
// The ratio figure / floor, both in unit, at most limit: what the program
// takes against what a user would otherwise run, measured in the same run.
void ratioAtMost(std::string label, Figure figure, Figure floor, double limit, std::string unit = "ms");

// A figure printed after the budgets, to tell what one of them is made of.
void forComparison(std::string label, Figure figure, std::string unit = "ms");

// A count as the budgets' labels print it: "330,000".
std::string withCommas(long count);

// Runs the registered cases with the given flags and prints the budgets.
// Returns the process exit code: 0 only when every budget whose cases ran
// was met and no case failed.
int runBenchmarks(int argc, char** argv);

}  // namespace velmora::bench
