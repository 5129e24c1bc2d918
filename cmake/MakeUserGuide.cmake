# Makes the user guide page from docs/user-guide.md, converted by cmark-gfm,
# in a page of its own. Every image the guide shows must be a PNG file beside
# it, named without a folder; each is copied beside the page, so the page
# shows it from its build folder and from where it is installed alike.
# Usage: cmake -DGUIDE=<user-guide.md> -DPAGE=<page.html> -DCMARK_GFM=<cmark-gfm> -P MakeUserGuide.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${GUIDE}" guide)

get_filename_component(source_dir "${GUIDE}" DIRECTORY)
get_filename_component(page_dir "${PAGE}" DIRECTORY)
# Emptied of images first, so that an image the guide no longer shows goes too.
file(GLOB stale "${page_dir}/*.png")
if(stale)
    file(REMOVE ${stale})
endif()
string(REGEX MATCHALL "!\\[[^]]*\\]\\([^) ]+" images "${guide}")
foreach(image IN LISTS images)
    string(REGEX REPLACE "^.*\\(" "" path "${image}")
    if(NOT path MATCHES "^[^/:]+\\.png$")
        message(FATAL_ERROR "The user guide shows only PNG images that lie beside it: ${path}")
    endif()
    if(NOT EXISTS "${source_dir}/${path}")
        message(FATAL_ERROR "The user guide shows an image that is missing: ${source_dir}/${path}")
    endif()
    file(COPY "${source_dir}/${path}" DESTINATION "${page_dir}")
endforeach()

execute_process(COMMAND "${CMARK_GFM}" --extension table --extension autolink --to html "${GUIDE}"
                OUTPUT_VARIABLE body RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmark-gfm could not convert ${GUIDE}: ${result}")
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
