#!/usr/bin/env bash
# Builds the Debian package into a scratch folder and checks what apt will
# see: the name, the dependencies worked out from the program's libraries
# plus the ones no library reveals, and a menu entry that names the launcher
# where the package puts it.
# Usage: package_test.sh <cpack> <build dir> <version>
set -uo pipefail
cpack=$1 build=$2 version=$3
. "$(dirname "$0")/testlib.sh"
require_tool dpkg-deb
require_tool dpkg-shlibdeps

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack failed"
    finish
fi
package="$scratch/out/velmora_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || { fail "no $package"; finish; }

field() { dpkg-deb --field "$package" "$1"; }
expect_eq "$(field Package)" velmora "package name"
expect_eq "$(field Version)" "$version" "package version"
depends=$(field Depends)
for needed in qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
expect_eq "$(field Recommends)" fonts-liberation2 "Recommends"

dpkg-deb --extract "$package" "$scratch/root"
expect_eq "$(grep '^Exec=' "$scratch/root/usr/share/applications/org.velmora.Velmora.desktop")" \
          "Exec=/usr/bin/velmora-launcher" "Exec of the packaged menu entry"
for program in velmora velmora-launcher; do
    [ -x "$scratch/root/usr/bin/$program" ] || fail "usr/bin/$program is missing or not executable"
done
[ -f "$scratch/root/usr/share/doc/velmora/copyright" ] || fail "usr/share/doc/velmora/copyright is missing"

finish
