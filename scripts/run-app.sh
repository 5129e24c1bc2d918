#!/usr/bin/env bash
# Installs what building and running need, builds the program alone (no
# tests, no benchmarks) and starts it in the folder where it keeps its files:
# the one the desktop menu uses (~/.local/share/velmora, or
# $XDG_DATA_HOME/velmora), or the folder given as the argument. The folder is
# created when it is missing, and named when the program starts.
#   ./scripts/run-app.sh [folder]
# JOBS sets how many compile jobs run at once (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"
case $# in
    0|1) ;;
    *) echo "usage: $0 [folder]" >&2; exit 2 ;;
esac

"$root/scripts/setup.sh" app
"$root/scripts/build.sh" -DBUILD_TESTING=OFF -DVELMORA_BENCH=OFF -- --target velmora velmora_user_guide

# The build holds the launcher beside the program, as an install does.
[ $# -eq 0 ] && exec "$build/velmora-launcher"
mkdir -p -- "$1"
cd -- "$1"
echo "Velmora keeps its files in $PWD" >&2
exec "$build/velmora"
