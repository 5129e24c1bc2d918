#!/usr/bin/env bash
# Takes the screenshots of the README and the user guide: runs the built
# program under Xvfb with a window manager, in a demo folder, and clicks
# through one submission, the site editor and the company information.
# Needs: xvfb openbox xdotool imagemagick (apt-get install them first).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${VELMORA_BUILD_DIR:-$root/build}/velmora"
out="$root/docs"
scale="${1:-1}"
suffix=$([ "$scale" = 1 ] && echo "" || echo "-x$scale")

demo="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$demo"' EXIT
python3 - "$demo" <<'PY'
import sys, os
d = sys.argv[1]
def fixed(text, width): return text.ljust(width)[:width]
fields = [("Zip Tool",40),("2.1",12),("ziptool21.zip",20),("12/01/26",8),("1482034",10),("1448",6),("1.4",5),
          ("ziptool20.zip",20),("Shareware",10),("19.95",10),("Linux",10),("Utilities",20),("64 MB RAM",20),
          ("http://ziptool.example/ziptool21.zip",100),("http://mirror.example/ziptool21.zip",100),
          ("http://ziptool.example/",100),("http://ziptool.example/shot.png",100),
          ("Packs and unpacks archives in one click.",70),
          ("Zip Tool packs folders into archives and unpacks them again with one click.",200),
          ("Zip Tool packs folders into archives and unpacks them again with one click. "
           "It keeps file dates and permissions.",500)]
record = "".join(fixed(t, w) for t, w in fields).encode("cp1252") + bytes(24)
assert len(record) == 1385
open(os.path.join(d, "Zip Tool_2.1._PI"), "wb").write(record)
sites = [("http://downloads.example.com/submit", "big portal"), ("http://files.example.org/add", "needs an account"),
         ("http://soft.example.net/new", ""), ("http://utilities.example.info/form", "monthly newsletter")]
open(os.path.join(d, "web.lst"), "wb").write(b"".join((fixed(a,100)+fixed(c,100)).encode("cp1252") for a, c in sites))
open(os.path.join(d, "Zip Tool 2.1.hst"), "wb").write(b"OK W 12/02/26: http://soft.example.net/new \r\n")
company = ["Zip Tool Software", "12 Harbour Road", "Portsmouth PO1 2AB", "+44 23 9200 0000", "+44 23 9200 0001",
           "http://ziptool.example/", "Ann Example", "ann@ziptool.example"]
open(os.path.join(d, "company.dat"), "wb").write("".join(line + "\r\n" for line in company).encode("cp1252"))
PY

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
sleep 1
export DISPLAY="$display"
openbox >/dev/null 2>&1 &
sleep 1
(cd "$demo" && QT_SCALE_FACTOR="$scale" "$program" >/dev/null 2>&1 &)
sleep 2
window=$(xdotool search --sync --name '^Velmora$' | tail -1)
at() { xdotool mousemove --window "$window" $(( $1 * scale )) $(( $2 * scale )); }
shot() { sleep 0.6; import -window root -crop "$(xdotool getwindowgeometry "$window" | awk '/Geometry/{print $2}')+0+0" +repage /tmp/velmora-full.png 2>/dev/null || true; import -window "$window" -frame "$out/$1$suffix.png"; }

at 20 9; xdotool click 1; sleep 0.3          # Programs
at 60 28; xdotool click 1; sleep 0.5          # Retrieve Program Information
at 40 297; xdotool click 1; sleep 0.5         # the sheet file in the list
at 40 297; xdotool click --repeat 2 --delay 80 1; sleep 0.3   # hide the list
shot sheet
at 95 9; xdotool click 1; sleep 0.3           # Select Site
at 140 28; xdotool click 1; sleep 0.5         # Website Form Submissions
shot distribution-list
at 95 9; xdotool click 1; sleep 0.3           # Select Site
at 140 68; xdotool click 1; sleep 0.5         # Close Site List
at 305 9; xdotool click 1; sleep 0.3          # Maintain Site Lists
at 340 28; xdotool click 1; sleep 0.5         # Web Site List
at 100 28; xdotool click 1; sleep 0.3         # its first site
at 305 9; xdotool click 1; sleep 0.3          # Maintain Site Lists
at 340 68; xdotool click 1; sleep 0.5         # Edit Site
shot site-editor
at 312 43; xdotool click 1; sleep 0.5         # the editor's Close
at 305 9; xdotool click 1; sleep 0.3          # Maintain Site Lists
at 340 108; xdotool click 1; sleep 0.5        # Close Site Editor
at 400 9; xdotool click 1; sleep 0.5          # Company Info
shot company-information
echo "screenshots in $out"
