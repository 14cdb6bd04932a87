# Packages of what cmake/install.cmake installs, made by CPack in a
# configured and built tree:
#
#   Linux (`cpack -G DEB`)       scene-viewer_VERSION_ARCH.deb, under /usr
#   Windows (`cpack --preset windows`, in the cross build)
#                                scene-viewer-VERSION-win64.zip and
#                                scene-viewer-VERSION-win64-setup.exe
#
# The Debian package's dependencies come from the program's shared libraries
# (dpkg-shlibdeps), so they follow whatever the build linked.
set(VIEWER_PACKAGE_MAINTAINER "Scene viewer developers <scene-viewer@example.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

# The changelog's newest entry names the version being packaged.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog viewer_changelog_top LIMIT_COUNT 1)
if(NOT viewer_changelog_top MATCHES "^scene-viewer \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog's newest entry is not version ${PROJECT_VERSION}: "
                      "${viewer_changelog_top}")
endif()

set(CPACK_PACKAGE_NAME ${VIEWER_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR ${VIEWER_VENDOR})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${VIEWER_SUMMARY})
# The same bytes from the same commit: every staged file gets the time
# SOURCE_DATE_EPOCH names (tools/release.sh sets it to the commit's) before
# CPack packs it, and a zip holds its files in sorted order.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package-times.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/zip-folder.cmake)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/package-windows.cmake)
  include(CPack)
  return()
endif()

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
# The long description: packaging/texts/description.md, the scene's
# description that the README, the manual page and the desktop entry share,
# with its Markdown marks dropped. CPack writes each of its lines as a line of
# the control file, and an empty one as the " ." between paragraphs.
set(viewer_description ${PROJECT_SOURCE_DIR}/packaging/texts/description.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${viewer_description})
file(READ ${viewer_description} CPACK_PACKAGE_DESCRIPTION)
string(REGEX REPLACE "[`*]" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VIEWER_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# md5sums and the other control files 0644, as dpkg-deb expects.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
