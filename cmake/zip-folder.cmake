# Packs the folder FOLDER into the zip ZIP, the folder itself as the zip's
# one top-level entry and its files in sorted order, so that the same files
# make the same zip on any machine. With SOURCE_DATE_EPOCH set every entry
# has that time (local time, as zip keeps it), else the file's own.
#
#   cmake -DFOLDER=path/to/folder -DZIP=path/to/out.zip -P zip-folder.cmake
#
# CPack runs it after its ZIP generator (CPACK_POST_BUILD_SCRIPTS), which
# lists the staged files in the order the file system gives them.
if(DEFINED CPACK_GENERATOR)
  if(NOT CPACK_GENERATOR STREQUAL "ZIP")
    return()
  endif()
  set(FOLDER "${CPACK_TEMPORARY_DIRECTORY}")
  set(ZIP "${CPACK_PACKAGE_FILES}")
endif()
if(NOT IS_DIRECTORY "${FOLDER}" OR NOT ZIP)
  message(FATAL_ERROR "usage: cmake -DFOLDER=DIR -DZIP=FILE -P zip-folder.cmake")
endif()
get_filename_component(parent "${FOLDER}" DIRECTORY)
file(GLOB_RECURSE entries RELATIVE "${parent}" "${FOLDER}/*")
list(SORT entries)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND touch -d "@$ENV{SOURCE_DATE_EPOCH}" -- ${entries}
                  WORKING_DIRECTORY "${parent}" COMMAND_ERROR_IS_FATAL ANY)
endif()
get_filename_component(ZIP "${ZIP}" ABSOLUTE)
file(REMOVE "${ZIP}")
# Info-ZIP's zip: -X keeps no extra fields (owner, access and change times),
# -D no folder entries.
find_program(VIEWER_ZIP zip REQUIRED)
execute_process(COMMAND ${VIEWER_ZIP} -q -X -D "${ZIP}" -- ${entries}
                WORKING_DIRECTORY "${parent}"
                COMMAND_ERROR_IS_FATAL ANY)
