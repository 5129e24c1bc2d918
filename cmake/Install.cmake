# Install rules: the two programs, stripped, and the launcher the desktop menu
# runs, their manual pages, the menu entry, the icons in the hicolor theme,
# the AppStream metadata, the user guide (made by cmake/UserGuide.cmake) and
# the documents Debian expects.
set(VELMORA_APP_ID org.velmora.Velmora)

# The menu entry names the launcher by its full path, which is known only at
# install time: a package is staged under another prefix than a plain install.
# First, so that a prefix it cannot name stops the install before it starts.
install(CODE "
    set(velmora_desktop_template [==[${PROJECT_SOURCE_DIR}/data/${VELMORA_APP_ID}.desktop.in]==])
    set(velmora_desktop_file [==[${PROJECT_BINARY_DIR}/install/${VELMORA_APP_ID}.desktop]==])
    set(velmora_bindir [==[${CMAKE_INSTALL_BINDIR}]==])
    set(velmora_applications_dir [==[${CMAKE_INSTALL_DATADIR}/applications]==])
    include([==[${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake]==])
")

install(TARGETS velmora velmora-pad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT CMAKE_STRIP)
    message(FATAL_ERROR "No strip program was found; the install needs one")
endif()
foreach(program velmora velmora-pad)
    install(CODE "
        set(velmora_strip [==[${CMAKE_STRIP}]==])
        set(velmora_program [==[${CMAKE_INSTALL_BINDIR}/${program}]==])
        include([==[${PROJECT_SOURCE_DIR}/cmake/InstallStrip.cmake]==])
    ")
endforeach()
install(PROGRAMS data/velmora-launcher DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and the Debian changelog are installed compressed at the
# highest level, as Debian expects, with no name or time in the gzip header,
# so that the same sources make the same files.
find_program(VELMORA_GZIP gzip REQUIRED)
set(velmora_compressed)
function(velmora_install_compressed source name destination)
    set(plain ${PROJECT_BINARY_DIR}/install/${name})
    add_custom_command(
        OUTPUT ${plain}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
        COMMAND ${VELMORA_GZIP} -9nf ${plain}
        DEPENDS ${source}
        VERBATIM)
    install(FILES ${plain}.gz DESTINATION ${destination})
    set(velmora_compressed ${velmora_compressed} ${plain}.gz PARENT_SCOPE)
endfunction()

foreach(page velmora velmora-launcher velmora-pad)
    configure_file(data/man/${page}.1.in ${PROJECT_BINARY_DIR}/man/${page}.1 @ONLY)
    velmora_install_compressed(${PROJECT_BINARY_DIR}/man/${page}.1 ${page}.1 ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
velmora_install_compressed(${PROJECT_SOURCE_DIR}/data/debian/changelog changelog.Debian ${CMAKE_INSTALL_DOCDIR})
add_custom_target(velmora_compressed_documents ALL DEPENDS ${velmora_compressed})

foreach(size 16 22 24 32 48 64 128 256)
    install(FILES data/icons/velmora-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VELMORA_APP_ID}.png)
endforeach()
install(FILES data/icons/velmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VELMORA_APP_ID}.svg)

install(FILES data/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
# The user guide's folder: the page and the images beside it.
get_filename_component(velmora_guide_dir ${VELMORA_GUIDE_BUILT} DIRECTORY)
install(DIRECTORY ${velmora_guide_dir}/ DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velmora)
