# Fails when a test program lists its cases differently from one run to the
# next, or names a parameter by its bytes: `ctest -R` and CI history follow
# a case by its name. Run as
#   cmake -DPROGRAM=<GoogleTest program> -P StableTestNames.cmake
cmake_minimum_required(VERSION 3.25)

foreach(run 1 2)
    execute_process(COMMAND ${PROGRAM} --gtest_list_tests
                    RESULT_VARIABLE result OUTPUT_VARIABLE listing_${run})
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed: ${result}")
    endif()
endforeach()
if(NOT listing_1 STREQUAL listing_2)
    message(FATAL_ERROR "Two listings of the cases differ; give each parameter a PrintTo or a name generator.")
endif()
string(REGEX MATCHALL "[^\n]*[0-9]+-byte object[^\n]*" unreadable "${listing_1}")
if(unreadable)
    list(JOIN unreadable "\n  " lines)
    message(FATAL_ERROR "Cases named by their bytes; give their parameters a PrintTo:\n  ${lines}")
endif()
