# The Debian package: `cmake --build build --target package` writes
# build/velmora_<version>-<revision>_<arch>.deb.
set(VELMORA_PACKAGE_MAINTAINER "The Velmora developers <maintainers@velmora.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Kept in lines of the control file's width; CPack indents each one.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Velmora keeps one program-information sheet per release of a program,"
    "lists the download sites and mailing addresses not yet done for that"
    "release, puts each address and sheet field on the clipboard for pasting,"
    "and records every outcome in the release's history. It also composes a"
    "plain-text release announcement and keeps notes. velmora-pad gives a"
    "sheet out as a PAD file, the XML that download sites read, and takes"
    "one in.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The Debian changelog's latest entry names the package's version, and so its
# Debian revision, which counts the packagings of one release.
file(STRINGS ${PROJECT_SOURCE_DIR}/data/debian/changelog velmora_changelog_head LIMIT_COUNT 1)
if(NOT velmora_changelog_head MATCHES "^velmora \\(([^)-]+)-([^)]+)\\) ")
    message(FATAL_ERROR "data/debian/changelog does not start with an entry for velmora (<version>-<revision>)")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The latest entry of data/debian/changelog is for ${CMAKE_MATCH_1}, the project is at ${PROJECT_VERSION}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps (pugixml's for velmora-pad too). Qt loads its platform plugin at run
# time, which no library dependency reveals, and the window's font falls back
# to Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git" "/build[^/]*/")
include(CPack)
