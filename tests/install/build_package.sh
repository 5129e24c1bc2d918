#!/usr/bin/env bash
# Builds the Debian package afresh into one folder, for the package tests.
# Usage: build_package.sh <cpack> <build dir> <package folder>
set -uo pipefail
cpack=$1 build=$2 out=$3
rm -rf -- "$out"
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out.log" 2>&1; then
    cat -- "$out.log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
fi
echo "built $(ls -- "$out"/*.deb)"
