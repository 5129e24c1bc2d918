#!/usr/bin/env bash
# Runs the desktop launcher next to a stub program that notes the folder it
# was started in and its arguments, under a made-up home folder, so that no
# display is needed and the real home stays untouched.
# Usage: launcher_test.sh <launcher>
set -uo pipefail
launcher=$1
. "$(dirname "$0")/testlib.sh"

bin="$scratch/it's a \"bin\" \$x"
mkdir -p "$bin" "$scratch/cwd"
cp -- "$launcher" "$bin/velmora-launcher"
cat >"$bin/velmora" <<'STUB'
#!/bin/sh
{ pwd; for arg in "$@"; do printf '[%s]' "$arg"; done; echo; } >started
STUB
chmod +x "$bin/velmora"
home="$scratch/home of * \"me\""
data="$scratch/data \$x \"q\" * ?"

launch() {  # env assignments..., then -- and the launcher's arguments
    local assignments=()
    while [ "$1" != -- ]; do assignments+=("$1"); shift; done
    shift
    (cd "$scratch/cwd" && env -i PATH=/usr/bin:/bin "${assignments[@]}" \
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
    expect_eq "$(tree "$scratch/cwd")" "" "$row: files left in the launching folder"
}

reset() { rm -rf -- "$home" "$data" "$scratch/cwd"/* "$scratch/cwd"/.[!.]*; mkdir -p "$home"; }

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

# Reached through a link elsewhere, as from a bin folder on PATH.
reset
mkdir -p "$scratch/links"
ln -sf -- "$bin/velmora-launcher" "$scratch/links/velmora-launcher"
launch_via="$scratch/links/velmora-launcher" launch HOME="$home" --
started_in "through a link" "$home/.local/share/velmora"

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
