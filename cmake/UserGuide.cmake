# The user guide: an HTML page made at build time from docs/user-guide.md,
# in a folder of its own with the images it shows
# (cmake/MakeUserGuide.cmake), installed by cmake/Install.cmake. Help > Contents opens it where the
# designed help viewer is missing.
#
# For the program's code:
#   VELMORA_GUIDE_BUILT      the page in the build folder
#   VELMORA_GUIDE_INSTALLED  the page where the configured prefix installs it
#   VELMORA_GUIDE_FROM_BINDIR  the latter relative to the installed program's
#                            folder, which stays right when the tree is
#                            installed or packaged under another prefix
find_program(VELMORA_CMARK_GFM cmark-gfm REQUIRED)

set(VELMORA_GUIDE_BUILT ${PROJECT_BINARY_DIR}/guide/user-guide.html)
set(VELMORA_GUIDE_INSTALLED ${CMAKE_INSTALL_FULL_DOCDIR}/user-guide.html)
file(RELATIVE_PATH VELMORA_GUIDE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${VELMORA_GUIDE_INSTALLED})

file(GLOB velmora_guide_images CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
add_custom_command(
    OUTPUT ${VELMORA_GUIDE_BUILT}
    COMMAND ${CMAKE_COMMAND} -DGUIDE=${PROJECT_SOURCE_DIR}/docs/user-guide.md -DPAGE=${VELMORA_GUIDE_BUILT}
            -DCMARK_GFM=${VELMORA_CMARK_GFM} -P ${PROJECT_SOURCE_DIR}/cmake/MakeUserGuide.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/user-guide.md ${PROJECT_SOURCE_DIR}/cmake/MakeUserGuide.cmake
            ${velmora_guide_images}
    COMMENT "Making the user guide from docs/user-guide.md"
    VERBATIM)
add_custom_target(velmora_user_guide ALL DEPENDS ${VELMORA_GUIDE_BUILT})
