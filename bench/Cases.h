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

// Adds the case of a save, window or floor, with a fixed number of rounds,
// each of which must start with beforeEachSave.
void addSaveCase(const std::string& name, CaseBody body);

// What a save's round needs done first, untimed, then a rest as long as a
// user's pause between two saves at least. This disk syncs a file in less
// than half the time right after another sync (0.4 against 1.0 ms for the
// same small file replaced, rising with the pause up to about 20 ms), so
// rounds given at once measure a disk no user has, and a floor whose rounds
// come closer together than the window's looks faster than it is.
std::function<void()> beforeEachSave(std::function<void()> between = {});

// One side of a case that times two programs in turn: its round, timed,
// and what the round needs first, untimed.
struct Side {
    std::function<void()> round;
    std::function<void()> between;
};

// The counters a case timed in turn reports: the mean round of each side.
inline const char* const windowCounter = "window_ms";
inline const char* const floorCounter = "floor_ms";

// Times the window's round and then the floor's in every iteration, each on
// its own, so that the machine's other work, as it comes and goes, falls on
// both alike; the iteration's time is the window's.
void timeInTurn(benchmark::State& state, const Side& window, const Side& floor);

// Runs a registration function before main, from a file's static scope.
struct Registration {
    explicit Registration(void (*registerCases)()) { registerCases(); }
};

}  // namespace velmora::bench
