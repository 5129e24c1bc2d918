#!/usr/bin/env bash
# Makes the user guide page from small guides and checks what it holds: the
# whole guide as HTML, the images it shows beside the page and no other, and
# a refusal with a reason for an image it cannot ship.
# Usage: user_guide_test.sh <cmake> <source dir> <cmark-gfm>
set -uo pipefail
cmake=$1 source=$2 cmark=$3
. "$(dirname "$0")/testlib.sh"

mkdir -p "$scratch/src" "$scratch/out"
for image in shown unused; do printf 'PNG %s\n' "$image" >"$scratch/src/$image.png"; done

make_guide() {  # guide text; the page goes to $scratch/out
    printf '%s' "$1" >"$scratch/src/user-guide.md"
    "$cmake" -DGUIDE="$scratch/src/user-guide.md" -DPAGE="$scratch/out/user-guide.html" -DCMARK_GFM="$cmark" \
        -P "$source/cmake/MakeUserGuide.cmake" >"$scratch/make.log" 2>&1
}

page_has() {  # row text [yes|no]
    local found=no
    grep -qF -- "$2" "$scratch/out/user-guide.html" && found=yes
    expect_eq "$found" "${3:-yes}" "$1: the page holds \"$2\""
}

images() { (cd "$scratch/out" && ls -- *.png 2>/dev/null | LC_ALL=C sort | tr '\n' ' '); }

# A stale image from an earlier page must not stay behind.
printf 'old\n' >"$scratch/out/stale.png"

if make_guide "# Guide

![Shown](shown.png)

| file | what |
|---|---|
| \`web.lst\` | sites |

1. First **step**.

## More

Last words.
"; then
    page_has "a guide" "<h1>Guide</h1>"
    page_has "a guide" '<img src="shown.png" alt="Shown" />'
    page_has "a guide" "<td><code>web.lst</code></td>"
    page_has "a guide" "<strong>step</strong>"
    page_has "a guide" "<h2>More</h2>"
    page_has "a guide" "Last words."
    page_has "a guide" "<title>Velmora user guide</title>"
    page_has "a guide" '<meta charset="utf-8">'
    expect_eq "$(images)" "shown.png " "a guide: images beside the page"
    cmp -s "$scratch/src/shown.png" "$scratch/out/shown.png" ||
        fail "a guide: the image beside the page differs from its source"
    expect_eq "$(head -1 "$scratch/out/user-guide.html")" "<!DOCTYPE html>" "a guide: first line"
    expect_eq "$(tail -1 "$scratch/out/user-guide.html")" "</html>" "a guide: last line"
else
    fail "a guide: not made: $(cat "$scratch/make.log")"
fi

# An image the package cannot carry beside the page stops the build, naming it.
mkdir -p "$scratch/src/sub" && printf 'PNG sub\n' >"$scratch/src/sub/shot.png"
for row in "image in a folder below the guide|![x](sub/shot.png)|sub/shot.png" \
           "image from a folder above the guide|![x](../shot.png)|../shot.png" \
           "image from the network|![x](http://example.org/shot.png)|http://example.org/shot.png" \
           "image that is no PNG|![x](shot.svg)|shot.svg" \
           "missing image|![x](missing.png)|missing.png"; do
    IFS='|' read -r name text path <<<"$row"
    if make_guide "# Guide

$text
"; then
        fail "$name: the page was made"
    else
        grep -qF -- "$path" "$scratch/make.log" || fail "$name: the reason does not name $path: $(cat "$scratch/make.log")"
    fi
done

finish
