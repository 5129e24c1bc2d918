#!/usr/bin/env bash
# Runs the desktop launcher next to a stub program that notes the folder it
# was started in and its arguments, under a made-up home folder, so that no
# display is needed and the real home stays untouched.
# Usage: launcher_test.sh <launcher>
set -uo pipefail
launcher=$1
. "$(dirname "$0")/testlib.sh"

bin_name="it's a \"bin\" \$x"
prefix="$scratch/prefix"
bin="$prefix/$bin_name"
links="$prefix/links"
mkdir -p "$bin" "$links" "$scratch/cwd"
cp -- "$launcher" "$bin/velmora-launcher"
cat >"$bin/velmora" <<'STUB'
#!/bin/sh
{ pwd; for arg in "$@"; do printf '[%s]' "$arg"; done; echo; } >started
STUB
chmod +x "$bin/velmora"
home="$scratch/home of * \"me\""
data="$scratch/data \$x \"q\" * ?"

# Runs the launcher from $launch_from (the cwd folder unless set), as
# $launch_via (its full path unless set), with $launch_path as PATH.
launch() {  # env assignments..., then -- and the launcher's arguments
    local assignments=()
    while [ "$1" != -- ]; do assignments+=("$1"); shift; done
    shift
    (cd "${launch_from:-$scratch/cwd}" && env -i PATH="${launch_path:-/usr/bin:/bin}" "${assignments[@]}" \
        "${launch_via:-$bin/velmora-launcher}" "$@") 2>"$scratch/stderr"
}

tree() { [ -e "$1" ] && (cd "$1" && find . -mindepth 1 | LC_ALL=C sort); }

started_in() {  # row folder [arguments as the stub prints them]
    local row=$1 folder=$2 arguments=${3:-}
    if [ -f "$folder/started" ]; then
        expect_eq "$(cat "$folder/started")" "$(printf '%s\n%s' "$folder" "$arguments")" \
                  "$row: folder and arguments"
    else
        fail "$row: the program was not started in $folder ($(cat "$scratch/stderr"))"
    fi
    expect_eq "$(cat "$scratch/stderr")" "velmora-launcher: Velmora keeps its files in $folder" \
              "$row: what the launcher says"
    expect_eq "$(tree "${launch_from:-$scratch/cwd}")" "$launching_folder" "$row: files left in the launching folder"
}

reset() {
    rm -rf -- "$home" "$data" "$scratch/cwd"/* "$scratch/cwd"/.[!.]* "$bin/started"
    mkdir -p "$home"
    launching_folder=$(tree "${launch_from:-$scratch/cwd}")
}

refused() {  # row
    local status=$?
    [ "$status" -ne 0 ] || fail "$1: the launcher succeeded"
    grep -q '^velmora-launcher: ' "$scratch/stderr" || fail "$1: no reason given"
    expect_eq "$(find "$scratch" -name started)" "" "$1: the program was started"
}

# A menu launch: only the data folder appears in the home folder, and the
# arguments reach the program unchanged.
reset
launch HOME="$home" -- "a b" "" "*" "\$HOME"
started_in "default data home" "$home/.local/share/velmora" "[a b][][*][\$HOME]"
expect_eq "$(tree "$home")" "$(printf '%s\n' ./.local ./.local/share ./.local/share/velmora \
    ./.local/share/velmora/started)" "default data home: files in the home folder"

# The XDG data home, when it is set to an absolute path, wins; unset, empty
# and relative values fall back to the default.
for row in "absolute XDG_DATA_HOME|$data|$data/velmora" \
           "XDG_DATA_HOME and no HOME|$data|$data/velmora|nohome" \
           "empty XDG_DATA_HOME||$home/.local/share/velmora" \
           "relative XDG_DATA_HOME|rel/data|$home/.local/share/velmora"; do
    IFS='|' read -r name value folder nohome <<<"$row"
    reset
    if [ -n "$nohome" ]; then launch XDG_DATA_HOME="$value" --; else launch HOME="$home" XDG_DATA_HOME="$value" --; fi
    started_in "$name" "$folder"
done

# A second launch uses the folder as it is and keeps its files.
reset
launch HOME="$home" --
printf 'site\r\n' >"$home/.local/share/velmora/web.lst"
launch HOME="$home" -- again
started_in "existing folder" "$home/.local/share/velmora" "[again]"
expect_eq "$(cat "$home/.local/share/velmora/web.lst")" $'site\r' "existing folder: web.lst kept"

# Every way a shell reaches the launcher: relative paths, which mean nothing
# once it has changed folder, links (relative ones too, and a chain of them)
# and PATH, with absolute and relative entries.
ln -s -- "$bin/velmora-launcher" "$links/absolute link"
ln -s -- "../$bin_name/velmora-launcher" "$links/relative link"
ln -s -- "relative link" "$links/link to a link"
ln -s -- "$links/relative link" "$links/velmora-launcher"
for row in "./velmora-launcher in its folder|$bin|./velmora-launcher|" \
           "bin/velmora-launcher from above|$prefix|$bin_name/velmora-launcher|" \
           "velmora-launcher from above through ..|$bin|../$bin_name/velmora-launcher|" \
           "absolute link|$scratch/cwd|$links/absolute link|" \
           "relative link, by a relative path|$links|./relative link|" \
           "link to a link|$scratch/cwd|$links/link to a link|" \
           "from PATH|$scratch/cwd|velmora-launcher|$bin:/usr/bin:/bin" \
           "from a relative PATH entry|$prefix|velmora-launcher|$bin_name:/usr/bin:/bin" \
           "a link from PATH|$scratch/cwd|velmora-launcher|$links:/usr/bin:/bin"; do
    IFS='|' read -r name launch_from launch_via launch_path <<<"$row"
    reset
    launch HOME="$home" -- "$name"
    started_in "$name" "$home/.local/share/velmora" "[$name]"
done
unset launch_from launch_via launch_path

# No program beside the launcher (a copy on its own, or one it cannot run):
# refused before anything is created.
mkdir -p "$scratch/alone"
cp -- "$launcher" "$scratch/alone/velmora-launcher"
for row in "no program beside it|" "a program it cannot run|plain file"; do
    IFS='|' read -r name program <<<"$row"
    rm -f "$scratch/alone/velmora"
    [ -n "$program" ] && printf '%s\n' "$program" >"$scratch/alone/velmora"
    reset
    launch_via="$scratch/alone/velmora-launcher" launch HOME="$home" --
    refused "$name"
    expect_eq "$(tree "$home")" "" "$name: files in the home folder"
done

# No usable folder: refused with a reason, and the program is not started
# in some other folder.
for row in "no HOME|" "relative HOME|HOME=home"; do
    IFS='|' read -r name assignment <<<"$row"
    reset
    launch ${assignment:+"$assignment"} --
    refused "$name"
done
reset
printf 'not a folder' >"$data"
launch HOME="$home" XDG_DATA_HOME="$data" --
refused "data home is a file"
expect_eq "$(tree "$home")" "" "data home is a file: files in the home folder"

finish
