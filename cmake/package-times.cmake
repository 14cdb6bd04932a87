# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once the files to pack are staged:
# with SOURCE_DATE_EPOCH set, every staged file and folder gets that time, so
# that a package made again from the same commit holds the same times.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                COMMAND_ERROR_IS_FATAL ANY)
