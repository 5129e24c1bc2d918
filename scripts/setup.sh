#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and run Velmora, or
# to test it as well.
#   scripts/setup.sh app    building and running the program
#   scripts/setup.sh        that and everything the tests need
# As root it runs apt-get; otherwise it prints the exact line to run.
set -euo pipefail

app_packages=(
    cmake g++ make
    qt6-base-dev libgl-dev
    # The window's font, and cmark-gfm, which makes the user guide page from
    # docs/user-guide.md (tables included).
    fonts-liberation2 cmark-gfm
    # velmora-pad reads and writes PAD files through pugixml.
    libpugixml-dev
    # Boost's string sort puts the list panel's entries in order (headers only).
    libboost-dev
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    # The install and package tests: both validators, dpkg-shlibdeps, file,
    # by which CPack finds the programs whose libraries it looks up, and
    # lintian.
    desktop-file-utils appstream dpkg-dev file lintian
    # xmllint, a second XML parser for the PAD files velmora-pad writes.
    libxml2-utils
    # The fuzz targets: clang with libFuzzer and the sanitizer runtimes, and
    # llvm-symbolizer for readable sanitizer reports.
    clang libclang-rt-14-dev llvm
)

case "${1:-all}" in
    app) packages=("${app_packages[@]}") ;;
    all) packages=("${app_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 [app|all]" >&2; exit 2 ;;
esac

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
