# Run by CPack once per generator (CPACK_PROJECT_CONFIG_FILE): the installer
# is named …-setup.exe, the zip keeps the plain name.
if(CPACK_GENERATOR STREQUAL "NSIS")
  string(APPEND CPACK_PACKAGE_FILE_NAME -setup)
endif()
