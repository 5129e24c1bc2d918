#!/usr/bin/env bash
# Configures and builds into build/ (or $VELMORA_BUILD_DIR). Arguments before
# a -- go to the configure step, those after it to the build step:
#   scripts/build.sh -DBUILD_TESTING=OFF -- --target velmora
# JOBS sets how many compile jobs run at once (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/jobs.sh"
build="${VELMORA_BUILD_DIR:-$root/build}"
configure=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
[ $# -gt 0 ] && shift
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
cmake --build "$build" -j "$JOBS" "$@"
