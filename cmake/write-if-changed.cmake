# A generated file is written only when its text changes, so that what the
# build made from it is not made again; included where files are generated.

# viewer_file_holds(OUT FILE TEXT): OUT is TRUE when FILE exists and holds
# exactly TEXT, FALSE otherwise.
function(viewer_file_holds out file text)
  set(${out} FALSE PARENT_SCOPE)
  if(EXISTS ${file})
    # Compared as bytes: file(READ) as text drops the CR of a CR LF.
    file(READ ${file} old HEX)
    string(HEX "${text}" new)
    if(old STREQUAL new)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

# viewer_write_if_changed(FILE TEXT): writes TEXT into FILE unless it holds
# it already.
function(viewer_write_if_changed file text)
  viewer_file_holds(same ${file} "${text}")
  if(NOT same)
    file(WRITE ${file} "${text}")
  endif()
endfunction()
