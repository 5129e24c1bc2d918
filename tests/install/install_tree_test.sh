#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR) and checks the tree: the
# exact set of files, stripped programs, the compressed manual pages and
# changelog, the user guide with its images, the icons' sizes, the menu
# entry's Exec for the prefix, and that both freedesktop validators accept
# the entry and the metadata.
# Usage: install_tree_test.sh <cmake> <build dir> <source dir> <configured prefix> <version>
set -uo pipefail
cmake=$1 build=$2 source=$3 configured_prefix=$4 version=$5
. "$(dirname "$0")/testlib.sh"
require_tool desktop-file-validate
require_tool appstreamcli
require_tool readelf

id=org.velmora.Velmora
sizes=(16 22 24 32 48 64 128 256)

# The images the user guide shows, as it names them (<name>.png, beside it).
guide_images=$(grep -o 'src="[^"]*"' "$build/guide/user-guide.html" | sed 's/^src="//; s/"$//' | LC_ALL=C sort -u)
[ -n "$guide_images" ] || fail "the user guide shows no image"

expected_files() {
    printf '%s\n' bin/velmora bin/velmora-launcher bin/velmora-pad \
        share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
        share/doc/velmora/copyright share/doc/velmora/changelog.Debian.gz \
        share/doc/velmora/user-guide.html share/lintian/overrides/velmora \
        share/man/man1/velmora.1.gz share/man/man1/velmora-launcher.1.gz share/man/man1/velmora-pad.1.gz \
        share/icons/hicolor/scalable/apps/$id.svg
    for size in "${sizes[@]}"; do
        printf '%s\n' "share/icons/hicolor/${size}x$size/apps/$id.png"
    done
    for image in $guide_images; do
        printf '%s\n' "share/doc/velmora/$image"
    done
}

png_size() {  # width x height from the PNG header
    od -An -tu1 -j16 -N8 -- "$1" |
        awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

install_into() {  # stage prefix-or-empty
    local args=(--install "$build")
    [ -n "$2" ] && args+=(--prefix "$2")
    DESTDIR=$1 "$cmake" "${args[@]}" >"$scratch/install.log" 2>&1
}

check_tree() {  # row-name prefix expected-exec-line
    local row=$1 prefix=$2 exec_line=$3
    local stage="$scratch/stage $row"
    install_into "$stage" "$prefix" || { fail "$row: install failed: $(cat "$scratch/install.log")"; return; }
    [ -n "$prefix" ] || prefix=$configured_prefix
    local root=$stage$prefix

    [ -e "$prefix" ] && [ "$prefix" != "$configured_prefix" ] &&
        fail "$row: files went to $prefix itself instead of under DESTDIR"
    expect_eq "$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)" \
              "$(expected_files | LC_ALL=C sort)" "$row: installed files"

    for program in velmora velmora-launcher velmora-pad; do
        [ -x "$root/bin/$program" ] || fail "$row: bin/$program is not executable"
    done
    cmp -s "$root/bin/velmora-launcher" "$source/data/velmora-launcher" ||
        fail "$row: the installed launcher differs from data/velmora-launcher"
    expect_stripped "$row: bin/velmora" "$root/bin/velmora"
    expect_stripped "$row: bin/velmora-pad" "$root/bin/velmora-pad"
    expect_eq "$("$root/bin/velmora-pad" --version)" "velmora-pad (Velmora) $version" "$row: velmora-pad --version"

    for page in velmora velmora-launcher velmora-pad; do
        grep -q "^\.TH .* \"Velmora $version\" " "$build/man/$page.1" ||
            fail "$row: the manual page $page(1) does not name version $version"
        expect_gzipped "$row: the manual page $page(1)" "$root/share/man/man1/$page.1.gz" "$build/man/$page.1"
    done
    expect_gzipped "$row: the Debian changelog" "$root/share/doc/velmora/changelog.Debian.gz" \
                   "$source/data/debian/changelog"
    cmp -s "$root/share/doc/velmora/user-guide.html" "$build/guide/user-guide.html" ||
        fail "$row: the installed user guide differs from the built one"
    for image in $guide_images; do
        cmp -s "$root/share/doc/velmora/$image" "$source/docs/$image" ||
            fail "$row: the user guide's $image differs from its source"
    done
    for size in "${sizes[@]}"; do
        expect_eq "$(png_size "$root/share/icons/hicolor/${size}x$size/apps/$id.png")" \
                  "${size}x$size" "$row: size of the ${size}x$size icon"
    done
    grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$id.svg" ||
        fail "$row: the scalable icon is not an SVG"

    local entry=$root/share/applications/$id.desktop
    expect_eq "$(grep '^Exec=' "$entry")" "$exec_line" "$row: Exec of the menu entry"
    expect_eq "$(grep '^Icon=' "$entry")" "Icon=$id" "$row: Icon of the menu entry"
    local report
    # Hints and warnings count too: the entry is ours to keep clean.
    if ! report=$(desktop-file-validate "$entry" 2>&1) || [ -n "$report" ]; then
        fail "$row: desktop-file-validate: $report"
    fi

    local metainfo=$root/share/metainfo/$id.metainfo.xml
    report=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
        fail "$row: appstreamcli validate: $report"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "$row: the metadata does not launch $id.desktop"
    grep -q "<release version=\"$version\" " "$metainfo" ||
        fail "$row: the metadata has no release entry for version $version"
}

# The prefix of this build, as a plain `cmake --install` uses it.
check_tree "configured prefix" "" "Exec=$configured_prefix/bin/velmora-launcher"

# Every character the entry's Exec must quote or escape; the prefix lies in
# the scratch folder so that a DESTDIR that is ignored shows up there.
odd="$scratch/Vel mora \$HOME \"q\" \`b\` it's (1) & <a|b>; #~*?"
escaped_odd=$(printf '%s' "$odd" | sed 's/[\\"`$]/\\\\&/g')
check_tree "prefix with reserved characters" "$odd" \
    "Exec=\"$escaped_odd/bin/velmora-launcher\""

# A % cannot be named in Exec in a way every launcher reads alike: refused
# before anything is installed.
if install_into "$scratch/stage percent" /opt/velmora-100%; then
    fail "percent prefix: the install succeeded"
else
    grep -q 'holds a line break or %' "$scratch/install.log" ||
        fail "percent prefix: no reason given: $(cat "$scratch/install.log")"
    [ -e "$scratch/stage percent" ] && fail "percent prefix: files were installed"
fi

finish
