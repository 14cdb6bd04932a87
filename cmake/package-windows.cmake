# The Windows downloads, made by CPack in the cross build (preset windows):
#
#   scene-viewer-VERSION-win64.zip        ZIP: one folder with scene-viewer.exe,
#                                         its textures, README.txt and LICENSE.txt
#   scene-viewer-VERSION-win64-setup.exe  NSIS (Debian's makensis): installs
#                                         the same files into Program Files
#
# The installer adds a Start-menu shortcut that starts scene-viewer.exe in the
# install folder, where its textures are, registers its uninstaller in
# Add/Remove Programs and shows the icon of packaging/icons. It is not signed.
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
# The installer's own name (…-setup.exe) is set per generator.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package-generator.cmake)
# Values reach the NSIS script as written here (a backslash is one backslash).
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(viewer_name ${VIEWER_PRODUCT_NAME})
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${viewer_name})
set(CPACK_NSIS_PACKAGE_NAME ${viewer_name})
set(CPACK_NSIS_DISPLAY_NAME ${viewer_name})
# A 64-bit installer for a 64-bit program: Program Files, not Program Files (x86).
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DEFINES "Target amd64-unicode")

# The icon of packaging/icons (cmake/windows-program.cmake makes it, and
# compiles it into the program) for the installer and the uninstaller; the
# shortcut and the Add/Remove entry take it from the program itself.
set(CPACK_NSIS_MUI_ICON ${VIEWER_ICON})
set(CPACK_NSIS_MUI_UNIICON ${VIEWER_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME ${VIEWER_EXE_NAME})

# File keeps no file times in the installer (they would be the build's).
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "SetDateSave off")
# The shortcut's working folder is the output folder when it is made.
set(viewer_shortcut "$SMPROGRAMS\\$STARTMENU_FOLDER\\${viewer_name}.lnk")
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "  SetOutPath \"$INSTDIR\"\n  CreateShortCut \"${viewer_shortcut}\" \"$INSTDIR\\${VIEWER_EXE_NAME}\"")
# CPack's uninstaller deletes the key of the install folder under the
# vendor's key but leaves the vendor's key; this comes after that.
set(CPACK_NSIS_DELETE_ICONS_EXTRA
    "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\${viewer_name}.lnk\"\n  DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
