# The Windows program, included from src/CMakeLists.txt: a GUI-subsystem
# executable (no console window opens with it) named scene-viewer.exe, with
# the icon of packaging/icons, an application manifest and a version
# resource compiled in, and its two texture files beside it in the build.
#
# The icon file is also the installer's and the uninstaller's
# (cmake/package-windows.cmake): icotool keeps its 256 x 256 frame as the PNG
# it is, which Windows reads since Vista, where a bitmap frame would take
# 270 KB.
set_target_properties(viewer PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME ${VIEWER_PACKAGE_NAME})

# icotool is Debian's (icoutils); a build on Windows itself without it makes
# the program without its icon.
find_program(VIEWER_ICOTOOL icotool)
if(VIEWER_ICOTOOL)
  set(viewer_icon_bitmaps)
  foreach(size 16 24 32 48 64)
    list(APPEND viewer_icon_bitmaps ${PROJECT_SOURCE_DIR}/packaging/icons/scene-viewer-${size}.png)
  endforeach()
  set(viewer_icon_png ${PROJECT_SOURCE_DIR}/packaging/icons/scene-viewer-256.png)
  add_custom_command(OUTPUT ${VIEWER_ICON}
                     COMMAND ${VIEWER_ICOTOOL} --create --output=${VIEWER_ICON}
                             ${viewer_icon_bitmaps} --raw=${viewer_icon_png}
                     DEPENDS ${viewer_icon_bitmaps} ${viewer_icon_png}
                     COMMENT "Making the program's icon"
                     VERBATIM)
  set(VIEWER_ICON_RESOURCE "GLUT_ICON ICON \"${VIEWER_ICON}\"")
  target_sources(viewer PRIVATE ${VIEWER_ICON})
else()
  message(STATUS "No icotool (icoutils): the program is built without its icon")
  set(VIEWER_ICON_RESOURCE "// no icon: icotool was not found")
endif()

# The version resource's numbers: major, minor, patch, 0.
set(VIEWER_VERSION_NUMBERS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
if(PROJECT_VERSION_PATCH)
  set(VIEWER_VERSION_NUMBERS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
endif()
# The manifest's version has four numbers.
string(REPLACE "," "." VIEWER_MANIFEST_VERSION ${VIEWER_VERSION_NUMBERS})
set(VIEWER_MANIFEST ${PROJECT_BINARY_DIR}/scene-viewer.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/scene-viewer.manifest.in ${VIEWER_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/scene-viewer.rc.in
               ${PROJECT_BINARY_DIR}/scene-viewer.rc @ONLY)
target_sources(viewer PRIVATE ${PROJECT_BINARY_DIR}/scene-viewer.rc)
set_property(SOURCE ${PROJECT_BINARY_DIR}/scene-viewer.rc APPEND PROPERTY OBJECT_DEPENDS ${VIEWER_MANIFEST})
if(VIEWER_ICOTOOL)
  set_property(SOURCE ${PROJECT_BINARY_DIR}/scene-viewer.rc APPEND PROPERTY OBJECT_DEPENDS ${VIEWER_ICON})
endif()

# Windows users start the program from its own folder: give it the two
# texture files there.
add_dependencies(viewer textures)
add_custom_command(TARGET viewer POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${PROJECT_BINARY_DIR}/share/texture.raw ${PROJECT_BINARY_DIR}/share/texture2.raw
          $<TARGET_FILE_DIR:viewer>
  VERBATIM)
