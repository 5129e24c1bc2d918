# Fails when a source file includes a header of a layer above its own, or
# when a file outside ui/ includes a Qt header. Run as
#   cmake -DROOT=<source tree> -P CheckLayers.cmake
# Each fault is printed as a line starting "layer fault: ".
cmake_minimum_required(VERSION 3.25)

# The layers, from the bottom; each may include its own headers and those
# of the layers it names:
set(may_include_storage      storage)
set(may_include_site_record  site_record storage)  # sites/SiteRecord.*, sites/SiteEntries.*
set(may_include_sites        sites site_record storage)
set(may_include_program_info program_info storage)
set(may_include_tracking     tracking site_record storage)
set(may_include_company      company storage)
# app/ and every feature's *Commands.cpp, which define MainWindow methods.
set(may_include_app          app program_info sites site_record tracking company storage)
# ui/ alone may include Qt's headers.
set(may_include_ui           ui ui_entry qt ${may_include_app})
# ui/RunApplication.h, the program's one way into ui: it shows no Qt type.
set(may_include_ui_entry     ui_entry)
# app/main.cpp.
set(may_include_program      ui_entry)
# PAD files in and out: over the sheet and company.dat, below nothing of the
# window and without Qt.
set(may_include_pad          pad program_info company storage)
# pad/main.cpp, velmora-pad's entry.
set(may_include_pad_program  pad)
# The toolkit-free tests and the fuzzers use every layer below ui, and pad.
set(may_include_tests        tests pad ${may_include_app})

if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckLayers.cmake")
endif()

# The layer of a file named relative to ROOT; empty for files of no layer.
function(layer_of path out)
    if(path STREQUAL "app/main.cpp")
        set(layer program)
    elseif(path STREQUAL "pad/main.cpp")
        set(layer pad_program)
    elseif(path STREQUAL "ui/RunApplication.h")
        set(layer ui_entry)
    elseif(path MATCHES "^sites/(SiteRecord|SiteEntries)\\.(h|cpp)$")
        set(layer site_record)
    elseif(path MATCHES "^(program_info|sites|tracking|company)/[^/]*Commands\\.cpp$")
        set(layer app)
    elseif(path MATCHES "^(storage|program_info|sites|tracking|company|app|ui|pad)/")
        set(layer ${CMAKE_MATCH_1})
    elseif(path MATCHES "^(tests/core|tests/support|fuzz)/")
        set(layer tests)
    else()
        set(layer "")
    endif()
    set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Where a quoted include is looked for, as the build's include paths do:
# the including file's folder, the tree's root and, for tests, their
# support folder. Empty when it is none of them.
function(resolve_include file_dir header layer out)
    set(places "${file_dir}/${header}" "${header}")
    if(layer STREQUAL "tests")
        list(APPEND places "tests/support/${header}")
    endif()
    foreach(place ${places})
        if(EXISTS "${ROOT}/${place}" AND NOT IS_DIRECTORY "${ROOT}/${place}")
            cmake_path(NORMAL_PATH place)
            set(${out} "${place}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

set(sources "")
foreach(folder storage program_info sites tracking company app ui pad tests/core tests/support fuzz)
    file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    list(APPEND sources ${found})
endforeach()
list(SORT sources)
set(faults "")
foreach(file ${sources})
    layer_of("${file}" layer)
    if(layer STREQUAL "")
        continue()
    endif()
    get_filename_component(file_dir "${file}" DIRECTORY)
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
        if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
            # Qt's own headers: <QWidget>, <QtCore/QString>, <qglobal.h>.
            set(header "${CMAKE_MATCH_1}")
            if(header MATCHES "^(Qt[A-Za-z]*/)?Q[A-Za-z0-9]*$" OR header MATCHES "^(Qt[A-Za-z]*/)?q[a-z0-9_]*\\.h$")
                if(NOT "qt" IN_LIST may_include_${layer})
                    list(APPEND faults "${file} includes <${header}>: Qt is not open to ${layer}")
                endif()
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(header "${CMAKE_MATCH_1}")
            resolve_include("${file_dir}" "${header}" "${layer}" found)
            if(found STREQUAL "")
                list(APPEND faults "${file} includes \"${header}\": no such file in the tree")
                continue()
            endif()
            layer_of("${found}" header_layer)
            if(header_layer STREQUAL "" OR NOT header_layer IN_LIST may_include_${layer})
                if(header_layer STREQUAL "")
                    set(header_layer "no layer")
                endif()
                list(APPEND faults "${file} includes ${found} (${header_layer}): not below ${layer}")
            endif()
        endif()
    endforeach()
endforeach()

foreach(fault ${faults})
    message("layer fault: ${fault}")
endforeach()
if(faults)
    message(FATAL_ERROR "Some files include headers of a layer above their own.")
endif()
