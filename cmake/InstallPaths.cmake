# For the install-time scripts: the full path of an install destination,
# which is relative to the prefix of this install (a package stages under
# another prefix than a plain install) unless it was given absolute.
function(velmora_full_install_path relative out)
    if(IS_ABSOLUTE "${relative}")
        set(${out} "${relative}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${relative}" PARENT_SCOPE)
    endif()
endfunction()
