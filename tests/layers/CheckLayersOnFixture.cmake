# The layer check itself: run on the small tree in fixture/, whose files
# each include what their comments say, it must fail and name exactly the
# faults listed in expected-faults.txt.
#   cmake -DCHECK=<CheckLayers.cmake> -DHERE=<this folder> -P CheckLayersOnFixture.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${HERE}/fixture -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "The check passed a tree with faults:\n${output}")
endif()

string(REGEX MATCHALL "layer fault: [^\n]*" found "${output}")
list(TRANSFORM found REPLACE "^layer fault: " "")
list(SORT found)
file(STRINGS ${HERE}/expected-faults.txt expected)
list(SORT expected)
if(NOT found STREQUAL expected)
    list(JOIN found "\n  " found_text)
    list(JOIN expected "\n  " expected_text)
    message(FATAL_ERROR "The check named other faults than expected.\nFound:\n  ${found_text}\n"
                        "Expected:\n  ${expected_text}")
endif()
