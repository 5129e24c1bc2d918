#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
#
#   ./scripts/run-tests.sh           everything, as CI runs it:
#                                    1. the normal build and its tests,
#                                    2. the whole suite built with AddressSanitizer
#                                       and UndefinedBehaviorSanitizer,
#                                    3. every fuzz target (clang, both sanitizers)
#                                       for VELMORA_FUZZ_SECONDS (20) on its corpus
#   ./scripts/run-tests.sh --quick   only stage 1, for developers
#   ./scripts/run-tests.sh -j N      at most N jobs at once in every build and
#                                    test run (or JOBS=N; default: every core)
#
# Build folders: build/ (or $VELMORA_BUILD_DIR), build-sanitize/, build-fuzz/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

quick=false
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) quick=true ;;
        -j) [ $# -ge 2 ] || { echo "-j needs a number" >&2; exit 2; }; JOBS="$2"; shift ;;
        -j*) JOBS="${1#-j}" ;;
        -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "unknown option: $1 (try --help)" >&2; exit 2 ;;
    esac
    shift
done
source "$root/scripts/jobs.sh"

build="${VELMORA_BUILD_DIR:-$root/build}"
sanitize="$root/build-sanitize"
fuzz="$root/build-fuzz"
export QT_QPA_PLATFORM=offscreen

stage() { printf '\n==== %s\n' "$*"; }

"$root/scripts/setup.sh"

# The tests and the benchmarks are named outright: the run command leaves
# both off in the same build folder.
stage "1. normal build ($build)"
"$root/scripts/build.sh" -DBUILD_TESTING=ON -DVELMORA_BENCH=ON
(cd "$build" && ctest --output-on-failure -j "$JOBS")
$quick && exit 0

# Debug (-O0) compiles in less than half the time of an optimised build
# under the sanitizers, and they find the same faults in it.
stage "2. whole suite under AddressSanitizer and UndefinedBehaviorSanitizer ($sanitize)"
cmake -S "$root" -B "$sanitize" -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON >/dev/null
cmake --build "$sanitize" -j "$JOBS"
# Leaks are checked too. The Qt tests run clean without suppressions on
# Debian 12's Qt and fontconfig; should a leak inside those libraries ever
# show up, suppress it by library in an LSAN_OPTIONS suppressions file here,
# never by a function of ours.
(cd "$sanitize" &&
    ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$JOBS")

stage "3. fuzz targets under both sanitizers ($fuzz)"
cmake -S "$root" -B "$fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
    -DVELMORA_FUZZ_SECONDS="${VELMORA_FUZZ_SECONDS:-20}" >/dev/null
cmake --build "$fuzz" -j "$JOBS" --target velmora_fuzzers
(cd "$fuzz" && ctest -L fuzz --output-on-failure -j "$JOBS")
