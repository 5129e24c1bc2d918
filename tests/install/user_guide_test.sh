#!/usr/bin/env bash
# Makes the user guide page from small READMEs and checks what it keeps: the
# part before the marker line only, the images that part shows and no other,
# and a refusal with a reason for an image it cannot ship.
# Usage: user_guide_test.sh <cmake> <source dir> <cmark-gfm>
set -uo pipefail
cmake=$1 source=$2 cmark=$3
. "$(dirname "$0")/testlib.sh"

marker='<!-- end of user guide -->'
mkdir -p "$scratch/src/docs"
for image in shown after unused; do printf 'PNG %s\n' "$image" >"$scratch/src/docs/$image.png"; done

make_guide() {  # README text; the page goes to $scratch/out
    printf '%s' "$1" >"$scratch/src/README.md"
    "$cmake" -DREADME="$scratch/src/README.md" -DPAGE="$scratch/out/user-guide.html" -DCMARK_GFM="$cmark" \
        -P "$source/cmake/MakeUserGuide.cmake" >"$scratch/make.log" 2>&1
}

page_has() {  # row text [yes|no]
    local found=no
    grep -qF -- "$2" "$scratch/out/user-guide.html" && found=yes
    expect_eq "$found" "${3:-yes}" "$1: the page holds \"$2\""
}

images() { [ -d "$scratch/out/docs" ] && (cd "$scratch/out/docs" && ls | LC_ALL=C sort | tr '\n' ' '); }

# A stale image from an earlier page must not stay behind.
mkdir -p "$scratch/out/docs" && printf 'old\n' >"$scratch/out/docs/stale.png"

user_part="# Guide

![Shown](docs/shown.png)

| file | what |
|---|---|
| \`web.lst\` | sites |

1. First **step**.
"
if make_guide "$user_part
$marker
## Developers

![After](docs/after.png)
"; then
    page_has "with the marker" "<h1>Guide</h1>"
    page_has "with the marker" '<img src="docs/shown.png" alt="Shown" />'
    page_has "with the marker" "<td><code>web.lst</code></td>"
    page_has "with the marker" "<strong>step</strong>"
    page_has "with the marker" "<title>Velmora user guide</title>"
    page_has "with the marker" '<meta charset="utf-8">'
    page_has "with the marker" "Developers" no
    page_has "with the marker" "after.png" no
    expect_eq "$(images)" "shown.png " "with the marker: images beside the page"
    cmp -s "$scratch/src/docs/shown.png" "$scratch/out/docs/shown.png" ||
        fail "with the marker: the image beside the page differs from its source"
    expect_eq "$(head -1 "$scratch/out/user-guide.html")" "<!DOCTYPE html>" "with the marker: first line"
    expect_eq "$(tail -1 "$scratch/out/user-guide.html")" "</html>" "with the marker: last line"
else
    fail "with the marker: not made: $(cat "$scratch/make.log")"
fi

# The marker counts only as a line of its own; without one the whole README
# is the guide.
for row in "no marker|$user_part" "marker inside a line|$user_part
Not a marker: $marker here.
" "marker with spaces around it|$user_part  $marker
"; do
    name=${row%%|*}
    if make_guide "${row#*|}## More

Last words.
"; then
        page_has "$name" "<h2>More</h2>"
        page_has "$name" "Last words."
    else
        fail "$name: not made: $(cat "$scratch/make.log")"
    fi
done

# An image the package cannot carry beside the page stops the build, naming it.
for row in "image outside docs/|![x](shot.png)|shot.png" \
           "image in a folder below docs/|![x](docs/sub/shot.png)|docs/sub/shot.png" \
           "image from the network|![x](http://example.org/shot.png)|http://example.org/shot.png" \
           "missing image|![x](docs/missing.png)|docs/missing.png"; do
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
