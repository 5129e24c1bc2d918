#!/usr/bin/env bash
# Builds the benchmarks, runs every case five times over, and prints every
# budget with its figures, its ratio, the ratio's spread and its verdict.
# Arguments go to the benchmark program, e.g.
#   bench/run.sh --benchmark_filter=DistList
# JOBS sets how many compile jobs the build runs at once (default: every core).
# The data is generated under $TMPDIR (default /tmp) and removed at the end;
# Google Benchmark's JSON report is kept in the build folder, as
# bench-results.json. Exits 0 only when every budget whose cases ran was met.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"

if [ -f "$build/CMakeCache.txt" ] && grep -Eq '^VELMORA_(SANITIZE|FUZZ):BOOL=ON' "$build/CMakeCache.txt"; then
    echo "$build is an instrumented build, which has no benchmarks: name a plain one in VELMORA_BUILD_DIR" >&2
    exit 2
fi
cmake -S "$root" -B "$build" -DVELMORA_BENCH=ON >/dev/null
source "$root/scripts/jobs.sh"
cmake --build "$build" -j "$JOBS" --target velmora_bench >/dev/null
echo "commit: $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"

export QT_QPA_PLATFORM=offscreen
# Qt wants the user's runtime folder, which a shell without a desktop session lacks.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

# The repetitions of all cases run in a random order, so that the machine's
# other work, as it comes and goes, falls on every case alike; within a case
# the window and its floor take turns in every round.
results="$build/bench-results.json"
"$build/bench/velmora_bench" --benchmark_repetitions=5 --benchmark_display_aggregates_only=true \
    --benchmark_min_time=0.5 --benchmark_enable_random_interleaving=true \
    --benchmark_out="$results" --benchmark_out_format=json "$@"
python3 "$root/bench/budgets.py" "$results"
