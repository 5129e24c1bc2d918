# The layer checks themselves, on inputs of known faults: the include check
# on the small tree in fixture/, whose files each include what their
# comments say, and the target check on fixture/linked-layers.cmake. Each
# must fail and name exactly the faults listed in expected-faults.txt and
# expected-target-faults.txt.
#   cmake -DHERE=<this folder> -P CheckLayersOnFixture.cmake
cmake_minimum_required(VERSION 3.25)

function(expect_faults check expected)
    execute_process(COMMAND ${CMAKE_COMMAND} ${ARGN} -P ${HERE}/${check}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        message(FATAL_ERROR "${check} passed an input with faults:\n${output}")
    endif()
    string(REGEX MATCHALL "layer fault: [^\n]*" found "${output}")
    list(TRANSFORM found REPLACE "^layer fault: " "")
    list(SORT found)
    file(STRINGS ${HERE}/${expected} wanted)
    list(SORT wanted)
    if(NOT found STREQUAL wanted)
        list(JOIN found "\n  " found_text)
        list(JOIN wanted "\n  " wanted_text)
        message(FATAL_ERROR "${check} named other faults than expected.\nFound:\n  ${found_text}\n"
                            "Expected:\n  ${wanted_text}")
    endif()
endfunction()

expect_faults(CheckLayers.cmake expected-faults.txt -DROOT=${HERE}/fixture)
expect_faults(CheckLayerTargets.cmake expected-target-faults.txt -DLINKED=${HERE}/fixture/linked-layers.cmake)
