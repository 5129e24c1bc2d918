#!/usr/bin/env bash
# Runs lintian on the Debian package: no error and no warning may be left.
# Skipped (exit 77) where lintian is not installed; scripts/setup.sh installs
# it for the test command.
# Usage: lintian_test.sh <package folder>
set -uo pipefail
out=$1
command -v lintian >/dev/null || { echo "lintian is not installed: not checked"; exit 77; }
packages=("$out"/velmora_*.deb)
[ -f "${packages[0]}" ] || { echo "FAIL: no package in $out" >&2; exit 1; }
# Every tag down to the pedantic ones is shown, so that the log tells what is
# left; only errors and warnings fail.
lintian --fail-on error,warning --display-level '>=pedantic' --info -- "${packages[@]}" 2>&1 |
    grep -v '^running with root privileges'
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || echo "FAIL: lintian found errors or warnings" >&2
exit "$status"
