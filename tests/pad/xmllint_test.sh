#!/usr/bin/env bash
# The PAD file velmora-pad writes, read by another XML parser: a sheet made
# by importing a PAD file whose texts need escaping, exported again as a new
# file, must be well-formed for xmllint, declare UTF-8 and hold every
# required element with the imported text; a field changed to such a text
# and written into the file it came from, too. A sheet with nothing in it
# must still be well-formed.
# Usage: xmllint_test.sh <velmora-pad>
set -uo pipefail
velmora_pad=$1
. "$(dirname "$0")/../install/testlib.sh"
require_tool xmllint

cd "$scratch" || exit 1
cat >in.xml <<'PAD'
<?xml version="1.0" encoding="UTF-8"?>
<XML_DIZ_INFO>
  <MASTER_PAD_VERSION_INFO><MASTER_PAD_VERSION>4.0</MASTER_PAD_VERSION></MASTER_PAD_VERSION_INFO>
  <Company_Info>
    <Company_Name>Smith &amp; Sons &lt;Software&gt;</Company_Name>
    <Company_WebSite_URL>https://smith.example/?a=1&amp;b=2</Company_WebSite_URL>
    <Contact_Info><Contact_Email>ann@smith.example</Contact_Email></Contact_Info>
  </Company_Info>
  <Program_Info>
    <Program_Name>Caf&#xE9; "Tool"</Program_Name>
    <Program_Version>3.0</Program_Version>
    <Program_Release_Month>1</Program_Release_Month>
    <Program_Release_Day>31</Program_Release_Day>
    <Program_Release_Year>2027</Program_Release_Year>
    <Program_Type>Freeware</Program_Type>
    <Program_OS_Support>Linux</Program_OS_Support>
    <File_Info><File_Size_K>512</File_Size_K></File_Info>
  </Program_Info>
  <Program_Descriptions><English>
    <Char_Desc_2000>Brews ]]&gt; &#x20AC;5 coffee.
Second line.</Char_Desc_2000>
  </English></Program_Descriptions>
  <Web_Info>
    <Application_URLs><Application_Info_URL>https://smith.example/tool</Application_Info_URL></Application_URLs>
    <Download_URLs><Primary_Download_URL>https://smith.example/tool.tgz</Primary_Download_URL></Download_URLs>
  </Web_Info>
</XML_DIZ_INFO>
PAD

"$velmora_pad" import in.xml --company >import.log 2>&1 || fail "import: $(cat import.log)"
sheet=$(printf 'Caf\351 "Tool"_3.0._PI')
release=$(printf 'Caf\351 "Tool"_3.0.xml')
[ -f "$sheet" ] || fail "import wrote no sheet: $(ls)"
cmp -s in.xml "$release" || fail "import kept no copy of in.xml as $release"
# Without the release's PAD file, export writes a new one.
mv "$release" kept.xml
status=0
"$velmora_pad" export "$sheet" -o out.xml >export.log 2>&1 || status=$?
expect_eq "$status" 1 "exit status of the export (empty elements a site needs are problems)"
[ -f out.xml ] || fail "export: $(cat export.log)"

report=$(xmllint --noout out.xml 2>&1) || fail "xmllint: $report"
expect_eq "$(head -n1 out.xml)" '<?xml version="1.0" encoding="UTF-8"?>' "the XML declaration"
value() { xmllint --xpath "string(/XML_DIZ_INFO/$1)" out.xml; }
expect_eq "$(value MASTER_PAD_VERSION_INFO/MASTER_PAD_VERSION)" 3.10 "MASTER_PAD_VERSION"
expect_eq "$(value MASTER_PAD_VERSION_INFO/MASTER_PAD_EDITOR | cut -d' ' -f1)" Velmora "MASTER_PAD_EDITOR"
while IFS='|' read -r path expected; do
    expect_eq "$(value "$path")" "$expected" "$path"
done <<'REQUIRED'
Company_Info/Company_Name|Smith & Sons <Software>
Company_Info/Company_WebSite_URL|https://smith.example/?a=1&b=2
Company_Info/Contact_Info/Contact_Email|ann@smith.example
Program_Info/Program_Name|Café "Tool"
Program_Info/Program_Version|3.0
Program_Info/Program_Release_Month|01
Program_Info/Program_Release_Day|31
Program_Info/Program_Release_Year|2027
Program_Info/Program_Type|Freeware
Program_Info/Program_OS_Support|Linux
Program_Info/File_Info/File_Size_K|512
Web_Info/Application_URLs/Application_Info_URL|https://smith.example/tool
Web_Info/Download_URLs/Primary_Download_URL|https://smith.example/tool.tgz
REQUIRED
expect_eq "$(value Program_Descriptions/English/Char_Desc_450)" "Brews ]]> €5 coffee.
Second line." "Char_Desc_450"

# Into the release's PAD file, a changed field: that element's line alone differs.
mv kept.xml "$release"
printf '%-100s' 'https://smith.example/get?tool=1&os=<linux>' |
    dd of="$sheet" bs=1 seek=191 conv=notrunc status=none
"$velmora_pad" export "$sheet" -o changed.xml >export.log 2>&1
report=$(xmllint --noout changed.xml 2>&1) || fail "xmllint on the changed file: $report"
expect_eq "$(xmllint --xpath 'string(/XML_DIZ_INFO/Web_Info/Download_URLs/Primary_Download_URL)' changed.xml)" \
    'https://smith.example/get?tool=1&os=<linux>' "the changed Primary_Download_URL"
expect_eq "$(diff in.xml changed.xml | grep -c '^[<>]')" 2 "lines the change made differ"
expect_eq "$(diff in.xml changed.xml | grep '^>')" \
    '>     <Download_URLs><Primary_Download_URL>https://smith.example/get?tool=1&amp;os=&lt;linux&gt;</Primary_Download_URL></Download_URLs>' \
    "the changed line"

# A sheet of nothing but spaces, and no company.dat.
mkdir empty && cd empty || exit 1
printf "%1385s" "" >blank._PI
status=0
"$velmora_pad" export blank._PI >export.log 2>&1 || status=$?
expect_eq "$status" 1 "exit status of an export with problems"
[ -f _.xml ] || fail "the export with problems wrote no _.xml: $(cat export.log)"
report=$(xmllint --noout _.xml 2>&1) || fail "xmllint on the empty export: $report"
grep -q '^_.xml: XML_DIZ_INFO/Program_Info/Program_Name: required, but empty$' export.log ||
    fail "no problem line for the empty name: $(cat export.log)"

finish
