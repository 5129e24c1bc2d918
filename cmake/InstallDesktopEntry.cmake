# Runs at install time: writes the menu entry with the launcher's final path
# in Exec and installs it. Expects the velmora_* variables set by Install.cmake.

include("${CMAKE_CURRENT_LIST_DIR}/InstallPaths.cmake")

# An Exec value: an argument holding a reserved character goes in double
# quotes with " ` $ \ escaped; then the value is escaped as a string (\ as \\).
# A % would have to be written %%, which GLib's launcher then takes for part
# of the program's name, so such a path is refused along with line breaks.
function(velmora_exec_argument path out)
    if(path MATCHES "[\n\r%]")
        message(FATAL_ERROR "A menu entry cannot start a program whose path holds a line break or %: ${path}")
    endif()
    set(value "${path}")
    if(value MATCHES "[ \t\"'\\\\<>~|&;$*?#()`]")
        string(REPLACE "\\" "\\\\" value "${value}")
        string(REPLACE "\"" "\\\"" value "${value}")
        string(REPLACE "`" "\\`" value "${value}")
        string(REPLACE "$" "\\$" value "${value}")
        set(value "\"${value}\"")
    endif()
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

velmora_full_install_path("${velmora_bindir}" bindir)
velmora_exec_argument("${bindir}/velmora-launcher" VELMORA_LAUNCHER_EXEC)
configure_file("${velmora_desktop_template}" "${velmora_desktop_file}" @ONLY)
velmora_full_install_path("${velmora_applications_dir}" applications_dir)
file(INSTALL DESTINATION "${applications_dir}" TYPE FILE FILES "${velmora_desktop_file}")
