#!/usr/bin/env bash
# velmora-pad as a shell user runs it, in real processes: export into a
# pipe, into /dev/stdout and /dev/stderr (appending to a log that 2>>
# opened), into a named pipe, a regular file and a link to one, with no
# .velmora.lock left in any folder it wrote to; and the two kinds of PAD
# file authors have, imported and exported again, which diff shows to be
# the same file, or to differ only in the line of the field changed.
# Usage: output_test.sh <velmora-pad> <folder of the PAD fixtures>
set -uo pipefail
velmora_pad=$1
fixtures=$2
. "$(dirname "$0")/../install/testlib.sh"

cd "$scratch" || exit 1
mkdir work out
cp "$fixtures/editor-written.xml" "$fixtures/hand-written.xml" work/
cd work || exit 1
"$velmora_pad" import editor-written.xml --company >import.log 2>&1 || fail "import: $(cat import.log)"
sheet="Zip Tool_2.1._PI"
release="Zip Tool_2.1.xml"

# Unchanged, the export is the file imported.
"$velmora_pad" export "$sheet" -o ../out/same.xml >/dev/null 2>&1
diff editor-written.xml ../out/same.xml >/dev/null || fail "an unchanged export differs: $(diff editor-written.xml ../out/same.xml | head)"

# Into a pipe, by "-" and by /dev/stdout; a reader that stops early is no failure.
expect_eq "$("$velmora_pad" export "$sheet" -o - 2>/dev/null | head -n 2)" \
    "$(head -n 2 editor-written.xml)" "the first lines through -o - | head"
expect_eq "$("$velmora_pad" export "$sheet" -o /dev/stdout 2>/dev/null | head -n 2)" \
    "$(head -n 2 editor-written.xml)" "the first lines through -o /dev/stdout | head"
cmp -s editor-written.xml <("$velmora_pad" export "$sheet" -o /dev/stdout 2>/dev/null) ||
    fail "-o /dev/stdout into a pipe is not the file"
"$velmora_pad" export "$sheet" -o /dev/stdout >../out/stdout.xml 2>/dev/null
cmp -s ../out/stdout.xml editor-written.xml || fail "-o /dev/stdout redirected to a file is not the file"

# Into /dev/stderr that 2>> opened: the log keeps its lines, the file follows them.
printf 'first line\nsecond line\n' >../out/log.txt
status=0
"$velmora_pad" export "$sheet" -o /dev/stderr >../out/said.txt 2>>../out/log.txt || status=$?
expect_eq "$status" 1 "exit status into /dev/stderr (the file has a problem to list)"
expect_eq "$(head -n 2 ../out/log.txt)" "$(printf 'first line\nsecond line')" "the log's first lines"
expect_eq "$(sed -n '3,$p' ../out/log.txt | head -c "$(wc -c <editor-written.xml)" | cmp -s - editor-written.xml && echo same)" \
    same "the file after the log's lines"
grep -q '^/dev/stderr: XML_DIZ_INFO/Program_Info/File_Info/File_Size_Bytes: ' ../out/log.txt ||
    fail "no problem line after the file in the log: $(tail -n 2 ../out/log.txt)"
expect_eq "$(cat ../out/said.txt)" 'Wrote "/dev/stderr".' "standard output when writing into /dev/stderr"
ln -s /dev/stderr ../out/err-link.xml
"$velmora_pad" export "$sheet" -o ../out/err-link.xml 2>../out/through-link.txt >/dev/null
head -c "$(wc -c <editor-written.xml)" ../out/through-link.txt | cmp -s - editor-written.xml ||
    fail "a link to /dev/stderr is not written into"
[ -L ../out/err-link.xml ] || fail "the link to /dev/stderr is no longer a link"

# Into a named pipe that another process reads.
mkfifo ../out/fifo
cat ../out/fifo >../out/from-fifo.xml &
reader=$!
"$velmora_pad" export "$sheet" -o ../out/fifo >/dev/null 2>&1
wait "$reader"
cmp -s ../out/from-fifo.xml editor-written.xml || fail "what the named pipe gave is not the file"
[ -p ../out/fifo ] || fail "the named pipe was replaced"

# A regular file is replaced whole; a link to one is replaced at its target.
echo old >../out/regular.xml
echo old >../out/target.xml
ln -s target.xml ../out/link.xml
"$velmora_pad" export "$sheet" -o ../out/regular.xml >/dev/null 2>&1
"$velmora_pad" export "$sheet" -o ../out/link.xml >/dev/null 2>&1
cmp -s ../out/regular.xml editor-written.xml || fail "the regular file was not replaced"
cmp -s ../out/target.xml editor-written.xml || fail "the link's target was not replaced"
[ -L ../out/link.xml ] || fail "the link is no longer a link"

# Export takes no lock: none in the folder it wrote to. Import takes the
# working folder's, and leaves its file only there.
[ -e ../out/.velmora.lock ] && fail "export left a .velmora.lock in the output folder"
[ -e .velmora.lock ] || fail "import took no lock in the working folder"

# The hand-written file, with a field changed in the sheet (the Primary
# Download URL, bytes 191 to 290): diff shows that value's line alone. In a
# folder of its own, as its company is another.
mkdir ../hand && mv hand-written.xml ../hand/ && cd ../hand || exit 1
"$velmora_pad" import hand-written.xml --company >import.log 2>&1 || fail "import: $(cat import.log)"
printf '%-100s' 'https://harbour.example/tide-clock-1.4.1.tar.gz' |
    dd of="Tide Clock_1.4._PI" bs=1 seek=191 conv=notrunc status=none
"$velmora_pad" export "Tide Clock_1.4._PI" >/dev/null 2>&1
expect_eq "$(diff hand-written.xml "Tide Clock_1.4.xml")" "$(printf '%s\n' '73c73' \
    '<                 https://harbour.example/tide-clock-1.4.tar.gz' '---' \
    '>                 https://harbour.example/tide-clock-1.4.1.tar.gz')" "diff after the change"

finish
