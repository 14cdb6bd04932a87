# Install rules: the program, its textures and a launcher on the GNU paths.
#
#   bin/scene-viewer                  launcher: cd into the textures' folder, run the program
#   libexec/scene_viewer/viewer       the program itself
#   share/scene_viewer/texture*.raw   the floor's and the back wall's images
#
# The launcher finds the other two relative to its own location, so an
# installed tree keeps working when it is moved or installed with --prefix.
include(GNUInstallDirs)

# On Windows the program is started from its own folder, so it is installed
# at the top of the install folder with its textures, and beside it a README
# for Windows users (tools/texts.sh windows-readme, from the shared texts)
# and LICENSE, as README.txt and LICENSE.txt with Windows line ends, so that
# a double-click opens them in any editor. The launcher, menu entry and
# manual page are for Unix desktops.
if(WIN32)
  install(TARGETS viewer RUNTIME DESTINATION .)
  install(FILES ${PROJECT_BINARY_DIR}/share/texture.raw ${PROJECT_BINARY_DIR}/share/texture2.raw
          DESTINATION .)
  file(GLOB viewer_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/texts/*.md)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/doc/README.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/texts.sh windows-readme
            ${PROJECT_SOURCE_DIR}/packaging/README-windows.txt.in ${PROJECT_VERSION}
            ${PROJECT_BINARY_DIR}/doc/README.txt
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/texts.sh ${PROJECT_SOURCE_DIR}/packaging/README-windows.txt.in
            ${PROJECT_SOURCE_DIR}/packaging/keys.tsv ${PROJECT_SOURCE_DIR}/packaging/exit-status.tsv
            ${viewer_texts}
    COMMENT "Making the Windows README"
    VERBATIM)
  add_custom_target(docs ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/README.txt)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE viewer_doc_text)
  string(REPLACE "\n" "\r\n" viewer_doc_text "${viewer_doc_text}")
  file(WRITE ${PROJECT_BINARY_DIR}/doc/LICENSE.txt "${viewer_doc_text}")
  install(FILES ${PROJECT_BINARY_DIR}/doc/README.txt ${PROJECT_BINARY_DIR}/doc/LICENSE.txt DESTINATION .)
  # The notices of what the cross build links in statically: freeglut from
  # the sources that tools/windows.sh built it from, MinGW-w64's runtime and
  # winpthreads, and GCC's runtime and C++ library (-static).
  if(VIEWER_FREEGLUT_SOURCE_DIR)
    include(${CMAKE_CURRENT_LIST_DIR}/notices.cmake)
    get_filename_component(viewer_freeglut ${VIEWER_FREEGLUT_SOURCE_DIR} NAME)
    set(viewer_notices "")
    viewer_notice(viewer_notices ARCHIVE ${viewer_freeglut} FILES ${VIEWER_FREEGLUT_SOURCE_DIR}/COPYING
      WHAT "freeglut: the windows, input and shapes (GLUT), linked into the program")
    viewer_notice(viewer_notices DEBIAN mingw-w64-x86-64-dev
      UNDER mingw-w64-crt/ mingw-w64-libraries/winpthreads/ SKIP mingw-w64-libraries/winpthreads/tests_pthread/
      WHAT "MinGW-w64: the C runtime and winpthreads, linked into the program")
    # GCC's copyright, the exception and the licence it modifies.
    viewer_notice(viewer_notices DEBIAN g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
      EXCERPTS "^GCC is Copyright|^Free Software Foundation, Inc\\.$"
               "^GCC RUNTIME LIBRARY EXCEPTION$|requirements of the license of GCC\\.$"
      LICENSES GPL-3
      WHAT "GCC: its runtime (libgcc) and C++ library (libstdc++), linked into the program,
under the GNU General Public License, version 3 or later, with version 3.1
of the GCC Runtime Library Exception, both below")
    viewer_write_notices(viewer_notices ${PROJECT_BINARY_DIR}/doc/THIRD-PARTY-NOTICES.txt [=[
Third-party notices of the scene viewer for Windows

The program in this folder is this project's own work (LICENSE.txt), linked
statically with the parts below. Each part's copyright and licence notices
follow in full, taken from its source archive or from the copyright file of
the Debian package that the build took it from.]=] CRLF)
    install(FILES ${PROJECT_BINARY_DIR}/doc/THIRD-PARTY-NOTICES.txt DESTINATION .)
  endif()
  return()
endif()

set(VIEWER_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME})
set(VIEWER_INSTALL_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/${PROJECT_NAME})

install(TARGETS viewer RUNTIME DESTINATION ${VIEWER_INSTALL_LIBEXECDIR})
# A stripped install (cmake --install --strip, and the package) also drops the
# compilers' version notes, which nothing at run time reads.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VIEWER_INSTALL_LIBEXECDIR}/viewer\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${PROJECT_BINARY_DIR}/share/texture.raw ${PROJECT_BINARY_DIR}/share/texture2.raw
        DESTINATION ${VIEWER_INSTALL_DATADIR})

# Paths from the launcher's folder to the textures and to the program.
file(RELATIVE_PATH VIEWER_BIN_TO_DATA
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/${PROJECT_NAME})
file(RELATIVE_PATH VIEWER_BIN_TO_PROGRAM
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/${PROJECT_NAME}/viewer)
configure_file(${PROJECT_SOURCE_DIR}/packaging/launcher.sh.in ${PROJECT_BINARY_DIR}/scene-viewer @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/scene-viewer DESTINATION ${CMAKE_INSTALL_BINDIR})

# For the desktop and man (installed under share/):
#
#   applications/scene-viewer.desktop             the menu entry, starting bin/scene-viewer
#   icons/hicolor/NxN/apps/scene-viewer.png       its icon, in the usual sizes
#   man/man1/scene-viewer.1.gz                    the manual page
#   doc/scene-viewer/copyright, changelog.gz      as a Debian package has them
set(VIEWER_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(VIEWER_DOC_BUILD_DIR ${PROJECT_BINARY_DIR}/doc)

install(FILES ${VIEWER_PACKAGING_DIR}/scene-viewer.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Every committed icon, scene-viewer-N.png (tools/make-icons.sh chooses the sizes).
file(GLOB viewer_icons CONFIGURE_DEPENDS ${VIEWER_PACKAGING_DIR}/icons/scene-viewer-*.png)
foreach(icon ${viewer_icons})
  string(REGEX REPLACE ".*-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME scene-viewer.png)
endforeach()

# The manual page's key list, description and notes come from the same
# texts as README.md's (tools/texts.sh).
# gzip -n leaves the name and time out, so the same page makes the same file.
file(GLOB viewer_texts CONFIGURE_DEPENDS ${VIEWER_PACKAGING_DIR}/texts/*.md)
add_custom_command(
  OUTPUT ${VIEWER_DOC_BUILD_DIR}/scene-viewer.1 ${VIEWER_DOC_BUILD_DIR}/scene-viewer.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VIEWER_DOC_BUILD_DIR}
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/texts.sh man ${VIEWER_PACKAGING_DIR}/scene-viewer.1.in
          ${PROJECT_VERSION} ${VIEWER_DOC_BUILD_DIR}/scene-viewer.1
  COMMAND gzip -9nkf ${VIEWER_DOC_BUILD_DIR}/scene-viewer.1
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/texts.sh ${VIEWER_PACKAGING_DIR}/keys.tsv ${viewer_texts}
          ${VIEWER_PACKAGING_DIR}/scene-viewer.1.in ${VIEWER_PACKAGING_DIR}/changelog
  COMMENT "Making the manual page"
  VERBATIM)
add_custom_command(
  OUTPUT ${VIEWER_DOC_BUILD_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VIEWER_DOC_BUILD_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${VIEWER_PACKAGING_DIR}/changelog ${VIEWER_DOC_BUILD_DIR}/changelog
  COMMAND gzip -9nf ${VIEWER_DOC_BUILD_DIR}/changelog
  DEPENDS ${VIEWER_PACKAGING_DIR}/changelog
  VERBATIM)
add_custom_target(docs ALL
  DEPENDS ${VIEWER_DOC_BUILD_DIR}/scene-viewer.1.gz ${VIEWER_DOC_BUILD_DIR}/changelog.gz)

install(FILES ${VIEWER_DOC_BUILD_DIR}/scene-viewer.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The copyright file takes the copyright line (VIEWER_COPYRIGHT) and the
# licence's text from LICENSE (after the copyright line and a blank), the
# text indented as a Debian copyright file's paragraph wants.
list(SUBLIST viewer_licence_lines 4 -1 viewer_licence_lines)
set(VIEWER_LICENCE_TEXT "")
foreach(line IN LISTS viewer_licence_lines)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND VIEWER_LICENCE_TEXT " ${line}\n")
endforeach()
string(REGEX REPLACE "\n$" "" VIEWER_LICENCE_TEXT "${VIEWER_LICENCE_TEXT}")
configure_file(${VIEWER_PACKAGING_DIR}/copyright.in ${VIEWER_DOC_BUILD_DIR}/copyright @ONLY)

install(FILES ${VIEWER_DOC_BUILD_DIR}/copyright ${VIEWER_DOC_BUILD_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/scene-viewer)
