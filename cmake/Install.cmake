# Install rules: the program, the launcher the desktop menu runs, the menu
# entry, the icons in the hicolor theme and the AppStream metadata.
include(GNUInstallDirs)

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

install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS data/velmora-launcher DESTINATION ${CMAKE_INSTALL_BINDIR})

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
