# Runs at install time, after the program is installed: strips it as Debian's
# packaging tools do (symbols, debug sections and the compiler's notes), so
# that every install, whatever the build type, holds the release program.
# Expects the velmora_* variables set by Install.cmake.
include("${CMAKE_CURRENT_LIST_DIR}/InstallPaths.cmake")

velmora_full_install_path("${velmora_program}" program)
execute_process(COMMAND "${velmora_strip}" --remove-section=.comment --remove-section=.note
                        "$ENV{DESTDIR}${program}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Could not strip $ENV{DESTDIR}${program}: ${result}")
endif()
