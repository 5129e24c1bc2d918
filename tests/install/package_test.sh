#!/usr/bin/env bash
# Checks the Debian package as apt and dpkg will see it: the name, a version
# that is the latest entry of its changelog, the dependencies worked out from
# the programs' libraries plus the ones no library reveals, stripped
# programs, the Debian documents, and a menu entry that names the launcher
# where the package puts it.
# Usage: package_test.sh <package folder> <source dir> <version>
set -uo pipefail
out=$1 source=$2 version=$3
. "$(dirname "$0")/testlib.sh"
require_tool dpkg-deb
require_tool dpkg-parsechangelog
require_tool readelf

changelog_version=$(dpkg-parsechangelog -l "$source/data/debian/changelog" -S Version)
expect_eq "${changelog_version%-*}" "$version" "the release of the changelog's latest entry"
package="$out/velmora_${changelog_version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || { fail "no $package (the folder holds: $(ls "$out"))"; finish; }

field() { dpkg-deb --field "$package" "$1"; }
expect_eq "$(field Package)" velmora "package name"
expect_eq "$(field Version)" "$changelog_version" "package version"
depends=$(field Depends)
for needed in qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 libpugixml1v5; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
expect_eq "$(field Recommends)" fonts-liberation2 "Recommends"

dpkg-deb --extract "$package" "$scratch/root"
usr=$scratch/root/usr
expect_eq "$(grep '^Exec=' "$usr/share/applications/org.velmora.Velmora.desktop")" \
          "Exec=/usr/bin/velmora-launcher" "Exec of the packaged menu entry"
for program in velmora velmora-launcher velmora-pad; do
    [ -x "$usr/bin/$program" ] || fail "usr/bin/$program is missing or not executable"
    [ -f "$usr/share/man/man1/$program.1.gz" ] || fail "the manual page of $program is missing"
done
expect_stripped "usr/bin/velmora" "$usr/bin/velmora"
expect_stripped "usr/bin/velmora-pad" "$usr/bin/velmora-pad"
expect_gzipped "the Debian changelog" "$usr/share/doc/velmora/changelog.Debian.gz" "$source/data/debian/changelog"
cmp -s "$usr/share/doc/velmora/copyright" "$source/LICENSE" || fail "usr/share/doc/velmora/copyright is not the licence"
[ -f "$usr/share/doc/velmora/user-guide.html" ] || fail "usr/share/doc/velmora/user-guide.html is missing"

finish
