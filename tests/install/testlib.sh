# shellcheck shell=bash
# Shared by the install tests: checks that record failures and go on, so that
# one run names every fault, and a scratch folder removed at exit.

failures=0
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failures=$((failures + 1))
}

expect_eq() {  # actual expected what
    [ "$1" = "$2" ] || fail "$3: expected [$2], got [$1]"
}

require_tool() {
    command -v "$1" >/dev/null || {
        printf 'FAIL: %s is not installed; scripts/setup.sh installs it\n' "$1" >&2
        exit 1
    }
}

finish() {
    if [ "$failures" -ne 0 ]; then
        printf '%d check(s) failed\n' "$failures" >&2
        exit 1
    fi
    echo "all checks passed"
}

# Checks shared by the installed tree and the package.

expect_stripped() {  # what program
    local sections
    sections=$(readelf -S --wide -- "$2" 2>&1) || { fail "$1: readelf: $sections"; return; }
    local left
    left=$(grep -oE ' \.(symtab|strtab|debug_[a-z_]+|comment) ' <<<"$sections" | tr -d ' ' | tr '\n' ' ')
    expect_eq "$left" "" "$1: sections a stripped program does not have"
}

# A file gzipped at the highest level with no name or time in its header, as
# Debian expects, holding exactly the expected text.
expect_gzipped() {  # what file expected-plain-file
    local header
    header=$(od -An -tu1 -N10 -- "$2" | tr -s ' ' | sed 's/^ //')
    # magic 31 139, deflate 8, no flags 0, time 0 0 0 0, highest level 2
    expect_eq "$(cut -d' ' -f1-9 <<<"$header")" "31 139 8 0 0 0 0 0 2" "$1: gzip header"
    gzip -dc -- "$2" | cmp -s - "$3" || fail "$1: does not hold $3"
}
