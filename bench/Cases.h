#pragma once
// Registration of benchmark cases with the settings they all share: each
// round is timed by the case itself, so that what a round must set up or put
// back stays out of its time, and reported in milliseconds. Every case
// reports the median, least and greatest of its repetitions.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace velmora::bench {

using CaseBody = std::function<void(benchmark::State&)>;
using CaseSettings = std::function<void(benchmark::internal::Benchmark*)>;

// Adds a case; settings, when given, tune it (repetitions, iterations).
void addCase(const std::string& name, CaseBody body, CaseSettings settings = {});

// Adds the case of a save with a fixed number of rounds, each of which must
// start with beforeEachSave.
void addSaveCase(const std::string& name, CaseBody body);

// What a save's round needs done first, untimed, then a rest as long as a
// user's pause between two saves at least. This disk syncs a file in less
// than half the time right after another sync (0.4 against 1.0 ms for the
// same small file replaced, rising with the pause up to about 20 ms), so
// rounds given at once measure a disk no user has, and a program whose
// rounds come closer together than another's looks faster than it is.
std::function<void()> beforeEachSave(std::function<void()> between = {});

// One program's part of a case: its round, which runs once and tells how
// long it took in seconds, and what the round needs first, untimed.
struct Side {
    std::function<double()> round;
    std::function<void()> between;
};

// A round timed from its start to its end.
std::function<double()> clocked(std::function<void()> round);

// Times the window's round and then the floor's in every iteration, so that
// the machine's other work, as it comes and goes, falls on both alike. The
// iteration's time is the window's; the counters are the mean round of
// each (window_ms, floor_ms) and their ratio (ratio).
void timeInTurn(benchmark::State& state, const Side& window, const Side& floor);

// Times one program's round in every iteration, for a case without a floor.
void timeRounds(benchmark::State& state, const Side& side);
void timeRounds(benchmark::State& state, const std::function<void()>& round);

// Runs a registration function before main, from a file's static scope.
struct Registration {
    explicit Registration(void (*registerCases)()) { registerCases(); }
};

}  // namespace velmora::bench
