# Fails when the layer check knows a layer that has no CMake target, or lets
# a layer include what its target does not link. Run as
#   cmake -DLINKED=<file> -P CheckLayerTargets.cmake
# where the file, written by tests/layers/CMakeLists.txt at configure time,
# sets linked_<layer> to the layers the target links, directly or through
# another ("qt" for Qt), or target_missing_<layer> when there is no target.
# Each fault is printed as a line starting "layer fault: ".
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
if(NOT LINKED)
    message(FATAL_ERROR "usage: cmake -DLINKED=<file> -P CheckLayerTargets.cmake")
endif()
include(${LINKED})

set(faults "")
foreach(layer ${layers})
    if(target_missing_${layer})
        list(APPEND faults "${layer} has no target ${layer_target_${layer}}")
        continue()
    endif()
    foreach(open ${may_include_${layer}})
        if(NOT open STREQUAL layer AND NOT open IN_LIST linked_${layer})
            list(APPEND faults "${layer} may include ${open}, which ${layer_target_${layer}} does not link")
        endif()
    endforeach()
endforeach()

report_layer_faults("${faults}" "The layer check's rules are not the build's.")
