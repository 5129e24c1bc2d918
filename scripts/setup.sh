#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Velmora.
# As root it runs apt-get; otherwise it prints the exact line to run.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2
    # The install and package tests: both validators, dpkg-shlibdeps, and
    # file, by which CPack finds the programs whose libraries it looks up.
    desktop-file-utils appstream dpkg-dev file
    # The fuzz targets: clang with libFuzzer and the sanitizer runtimes, and
    # llvm-symbolizer for readable sanitizer reports.
    clang libclang-rt-14-dev llvm
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && $line" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq -o DPkg::Lock::Timeout=300
# shellcheck disable=SC2086
$line
