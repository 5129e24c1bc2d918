# Makes the user guide page from the README: everything before the line
#     <!-- end of user guide -->
# (the whole README when it has no such line), converted by cmark-gfm, in a
# page of its own. Every image that part shows is copied beside the page
# under the same relative path, which must lie in docs/.
# Usage: cmake -DREADME=<README.md> -DPAGE=<page.html> -DCMARK_GFM=<cmark-gfm> -P MakeUserGuide.cmake
cmake_minimum_required(VERSION 3.25)

set(marker "<!-- end of user guide -->")
file(READ "${README}" readme)
string(FIND "\n${readme}\n" "\n${marker}\n" end)
if(end EQUAL -1)
    set(guide "${readme}")
else()
    string(SUBSTRING "${readme}" 0 ${end} guide)
endif()

get_filename_component(source_dir "${README}" DIRECTORY)
get_filename_component(page_dir "${PAGE}" DIRECTORY)
# Emptied first, so that an image the README no longer shows goes too.
file(REMOVE_RECURSE "${page_dir}/docs")
string(REGEX MATCHALL "!\\[[^]]*\\]\\([^) ]+" images "${guide}")
foreach(image IN LISTS images)
    string(REGEX REPLACE "^.*\\(" "" path "${image}")
    if(NOT path MATCHES "^docs/[^/]+$")
        message(FATAL_ERROR "The user guide shows only images from docs/: ${path}")
    endif()
    if(NOT EXISTS "${source_dir}/${path}")
        message(FATAL_ERROR "The user guide shows an image that is missing: ${source_dir}/${path}")
    endif()
    file(COPY "${source_dir}/${path}" DESTINATION "${page_dir}/docs")
endforeach()

set(markdown "${PAGE}.md")
file(WRITE "${markdown}" "${guide}")
execute_process(COMMAND "${CMARK_GFM}" --extension table --extension autolink --to html "${markdown}"
                OUTPUT_VARIABLE body RESULT_VARIABLE result)
file(REMOVE "${markdown}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmark-gfm could not convert ${README}: ${result}")
endif()

file(WRITE "${PAGE}" [=[
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Velmora user guide</title>
<style>
body { font-family: sans-serif; max-width: 52em; margin: 0 auto; padding: 0 1em 2em; line-height: 1.45; }
img { max-width: 100%; }
table { border-collapse: collapse; }
th, td { border: 1px solid #aaa; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
code, pre { background: #f2f2f2; }
pre { padding: 0.5em 0.8em; overflow-x: auto; }
</style>
</head>
<body>
]=] "${body}" [=[
</body>
</html>
]=])
