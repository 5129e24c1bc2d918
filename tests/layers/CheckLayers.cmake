# Fails when a source file includes a header of a layer above its own, or
# when a file outside ui/ includes a Qt header. A file's layer follows from
# its path alone. Run as
#   cmake -DROOT=<source tree> -P CheckLayers.cmake
# Each fault is printed as a line starting "layer fault: ".
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckLayers.cmake")
endif()

# The layer of a file named relative to ROOT, from its path alone; empty for
# files of no layer. A feature's commands/ folder holds MainWindow methods,
# which the app target builds.
function(layer_of path out)
    if(path STREQUAL "app/main.cpp")
        set(layer program)
    elseif(path MATCHES "^(program_info|sites|tracking|company)/commands/")
        set(layer app)
    elseif(path MATCHES "^(storage|program_info|sites|tracking|company|app|ui)/")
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
# support folder; a header the build configures is found as its template
# (<header>.in). Empty when it is none of them.
function(resolve_include file_dir header layer out)
    set(places "${file_dir}/${header}" "${header}")
    if(layer STREQUAL "tests")
        list(APPEND places "tests/support/${header}")
    endif()
    foreach(place ${places})
        if((EXISTS "${ROOT}/${place}" AND NOT IS_DIRECTORY "${ROOT}/${place}") OR EXISTS "${ROOT}/${place}.in")
            cmake_path(NORMAL_PATH place)
            set(${out} "${place}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

set(sources "")
foreach(folder storage program_info sites tracking company app ui tests/core tests/support fuzz)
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
                if(file STREQUAL program_entry)
                    list(APPEND faults "${file} includes <${header}>: the program's entry shows no Qt type")
                elseif(NOT "qt" IN_LIST may_include_${layer})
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
            if(file STREQUAL program_entry)
                list(APPEND faults "${file} includes ${found}: the program's entry includes no header of the program")
            elseif(layer STREQUAL "program" AND header_layer STREQUAL "ui" AND NOT found STREQUAL program_entry)
                list(APPEND faults "${file} includes ${found} (ui): the program sees ui only through ${program_entry}")
            elseif(header_layer STREQUAL "" OR NOT header_layer IN_LIST may_include_${layer})
                if(header_layer STREQUAL "")
                    set(header_layer "no layer")
                endif()
                list(APPEND faults "${file} includes ${found} (${header_layer}): not below ${layer}")
            endif()
        endif()
    endforeach()
endforeach()

report_layer_faults("${faults}" "Some files include headers of a layer above their own.")
