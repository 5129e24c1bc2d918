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
