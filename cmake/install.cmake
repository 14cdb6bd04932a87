# Install rules: the program, its textures and a launcher on the GNU paths.
#
#   bin/scene-viewer                  launcher: cd into the textures' folder, run the program
#   libexec/scene_viewer/viewer       the program itself
#   share/scene_viewer/texture*.raw   the floor's and the back wall's images
#
# The launcher finds the other two relative to its own location, so an
# installed tree keeps working when it is moved or installed with --prefix.
include(GNUInstallDirs)

set(VIEWER_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME})
set(VIEWER_INSTALL_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/${PROJECT_NAME})

install(TARGETS viewer RUNTIME DESTINATION ${VIEWER_INSTALL_LIBEXECDIR})
install(FILES ${PROJECT_BINARY_DIR}/share/texture.raw ${PROJECT_BINARY_DIR}/share/texture2.raw
        DESTINATION ${VIEWER_INSTALL_DATADIR})

# Paths from the launcher's folder to the textures and to the program.
file(RELATIVE_PATH VIEWER_BIN_TO_DATA
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/${PROJECT_NAME})
file(RELATIVE_PATH VIEWER_BIN_TO_PROGRAM
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/${PROJECT_NAME}/viewer)
configure_file(${PROJECT_SOURCE_DIR}/tools/launcher.sh.in ${PROJECT_BINARY_DIR}/scene-viewer @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/scene-viewer DESTINATION ${CMAKE_INSTALL_BINDIR})
