# The Windows downloads, made by CPack in the cross build (preset windows):
#
#   scene-viewer-VERSION-win64.zip        ZIP: one folder with scene-viewer.exe,
#                                         its textures, README.txt and LICENSE.txt
#   scene-viewer-VERSION-win64-setup.exe  NSIS (Debian's makensis): installs
#                                         the same files into Program Files
#
# The installer adds one Start-menu shortcut, straight in Programs, that
# starts scene-viewer.exe in the install folder, where its textures are,
# registers its uninstaller in Settings' Apps (with its size, links and
# install folder) and shows the icon of packaging/icons; it carries a version
# resource and DPI-aware pages, and its Finish page offers to run the
# program. It is not signed. It installs for all users only: CPack's NSIS
# template asks for administrator rights (RequestExecutionLevel admin) and
# has no per-user choice.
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

set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The Finish page's "Run Scene Viewer" starts it in the install folder, the
# output folder that the shortcut's SetOutPath below leaves.
set(CPACK_NSIS_MUI_FINISHPAGE_RUN ${VIEWER_EXE_NAME})
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The project has no web site: the Apps entry's links open the installed
# README.txt.
set(CPACK_NSIS_URL_INFO_ABOUT "$INSTDIR\\README.txt")
set(CPACK_NSIS_HELP_LINK "$INSTDIR\\README.txt")

# CPACK_NSIS_DEFINES comes before CPack's own sections in its template: the
# installer's version resource, and a first section that notes, before the
# install folder is made, the topmost folder of its path that does not exist
# yet, so that the uninstaller removes the folders the install made (when
# left empty) up to that one and no further.
set(viewer_version4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
if(PROJECT_VERSION_PATCH)
  set(viewer_version4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
endif()
set(viewer_uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${viewer_name}")
set(viewer_made_value "\"Software\\${CPACK_PACKAGE_VENDOR}\\${viewer_name}\" \"Made folder\"")
string(APPEND CPACK_NSIS_DEFINES "
  VIProductVersion \"${viewer_version4}\"
  VIFileVersion \"${viewer_version4}\"
  VIAddVersionKey /LANG=1033 \"ProductName\" \"${viewer_name}\"
  VIAddVersionKey /LANG=1033 \"ProductVersion\" \"${PROJECT_VERSION}\"
  VIAddVersionKey /LANG=1033 \"FileVersion\" \"${PROJECT_VERSION}\"
  VIAddVersionKey /LANG=1033 \"FileDescription\" \"${viewer_name} Setup\"
  VIAddVersionKey /LANG=1033 \"CompanyName\" \"${CPACK_PACKAGE_VENDOR}\"
  VIAddVersionKey /LANG=1033 \"LegalCopyright\" \"Copyright (c) ${VIEWER_COPYRIGHT}\"

  !include \"FileFunc.nsh\"
  Var viewer_made

  Section \"-Note the folders to make\"
    StrCpy $viewer_made \"\"
    StrCpy $R0 \"$INSTDIR\"
  viewer_up:
    IfFileExists \"$R0\\*.*\" viewer_found
    StrCpy $viewer_made \"$R0\"
    \${GetParent} \"$R0\" $R1
    StrCmp $R1 \"\" viewer_found
    StrCpy $R0 $R1
    Goto viewer_up
  viewer_found:
  SectionEnd

  Function un.viewer_remove_made
    StrCmp $viewer_made \"\" viewer_done
    StrCpy $R0 \"$INSTDIR\"
  viewer_next:
    StrCmp $R0 $viewer_made viewer_done
    \${un.GetParent} \"$R0\" $R0
    StrCmp $R0 \"\" viewer_done
    ClearErrors
    RMDir $R0
    IfErrors viewer_done viewer_next
  viewer_done:
  FunctionEnd
")

# File keeps no file times in the installer (they would be the build's).
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "SetDateSave off")
# The one shortcut, in Programs itself; its working folder is the output
# folder when it is made.
set(viewer_shortcut "$SMPROGRAMS\\${viewer_name}.lnk")
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "  SetOutPath \"$INSTDIR\"\n  CreateShortCut \"${viewer_shortcut}\" \"$INSTDIR\\${VIEWER_EXE_NAME}\"")
# After CPack's own entries: no Uninstall shortcut and no Start-menu folder
# (uninstalling is Settings' Apps' business); the Apps entry's size in KB and
# install folder; the folder that the install made, for the uninstaller (an
# install over an earlier one keeps the earlier one's).
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  Delete \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Uninstall.lnk\"
  RMDir \"$SMPROGRAMS\\$STARTMENU_FOLDER\"
  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
  WriteRegDWORD SHCTX \"${viewer_uninstall_key}\" \"EstimatedSize\" $0
  WriteRegStr SHCTX \"${viewer_uninstall_key}\" \"InstallLocation\" \"$INSTDIR\"
  StrCmp $viewer_made \"\" +2
  WriteRegStr SHCTX ${viewer_made_value} $viewer_made
")
# Read before CPack's uninstaller deletes the vendor's key.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "  ReadRegStr $viewer_made SHCTX ${viewer_made_value}")
# CPack's uninstaller deletes the key of the install folder under the
# vendor's key but leaves the vendor's key; this comes after that and after
# the install folder is removed (CPack's template has it twice; the second
# time finds nothing left to do).
set(CPACK_NSIS_DELETE_ICONS_EXTRA
    "  Delete \"${viewer_shortcut}\"\n  DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"\n  Call un.viewer_remove_made")
