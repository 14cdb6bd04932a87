# The source archives that no Debian package provides, each described once
# here. The Windows build (tools/windows.sh), the web page (web/CMakeLists.txt)
# and the release (tools/release.sh) need them; the Linux build, its tests
# and its package do not. They are not in this repository: they are looked
# for in one folder, VIEWER_THIRD_PARTY_DIR (an environment variable, or a
# CMake variable when configuring), else ../shared/third_party beside the
# checkout. Each archive's bytes are checked against its SHA-256 below.
#
# freeglut-3.4.0.tar.gz
#   freeglut 3.4.0's release source (tag v3.4.0), not trimmed as far as its
#   contents show (src/, include/, progs/, the build files, the documents);
#   whether these bytes are those of the release's own download was not
#   checked here. Its README names its site, freeglut.sourceforge.net, and its
#   repository, github.com/FreeGLUTProject/freeglut. Licence: MIT/X-consortium,
#   in COPYING. The Windows program links it statically; the web page
#   compiles its shape code (src/fg_geometry.c, src/fg_teapot.c).
# gl4es-17f0894e.tar.gz
#   gl4es (OpenGL 1.x over OpenGL ES 2.0 and WebGL), version 1.1.7 by its
#   version.h, at commit 17f0894e (2026-06-06) of github.com/ptitSeb/gl4es
#   (its README's build badge names ptitSeb/gl4es). Trimmed: src/, include/,
#   the CMake files and the documents; upstream's tests and their traces are
#   left out. Licence: MIT, in LICENSE, and the notices of the few files
#   taken from elsewhere in their headers. The web page links it as its
#   OpenGL.
# glu-2fed2bd.tar.gz
#   Mesa's GLU 9.0.0 (its configure.ac: AC_INIT glu 9.0.0, bugs to Mesa's
#   GLU) with an Android port (its Android.mk: "GLU-9.0.0 Android port",
#   signed ptitSeb), at commit 2fed2bd of github.com/ptitSeb/GLU, the GLU
#   that gl4es's README points to. Nothing in the archive names that
#   repository or the commit, and whether it is the commit's whole tree is
#   not known here. Licence: SGI Free Software License B 2.0, in each source
#   file's header. The web page compiles its src/libutil/project.c and
#   mipmap.c.
#
# In a build: include() this file, then viewer_require_archives(KEY...) stops
# the configure with one message naming every missing archive. Scripts run
# it on its own:
#
#   cmake -DCHECK="KEY..." [-DWHO=NAME] [-DNOTE=TEXT] -P cmake/third_party.cmake
#       prints that message on standard error (nothing when all are there)
#   cmake -DPATH_OF=KEY -P cmake/third_party.cmake
#       prints the archive's path on standard output
#
# KEY is GL4ES, GLU or FREEGLUT.
set(VIEWER_ARCHIVE_KEYS GL4ES GLU FREEGLUT)

set(VIEWER_GL4ES_ARCHIVE gl4es-17f0894e)
set(VIEWER_GL4ES_SHA256 e9e850f54ab740fe3b4aa01c0fb2f54d592e344c843cc9b8b558d87149acc010)
set(VIEWER_GL4ES_FOR "the web page: gl4es, its OpenGL 1.x on WebGL")
set(VIEWER_GL4ES_UPSTREAM "gl4es at commit 17f0894e: https://github.com/ptitSeb/gl4es (src/, include/, the CMake files and the documents)")

set(VIEWER_GLU_ARCHIVE glu-2fed2bd)
set(VIEWER_GLU_SHA256 127ed3d4ac765463614921e79e40c7342569e354fac717e3dd8ad2b332481907)
set(VIEWER_GLU_FOR "the web page: Mesa's GLU (gluPerspective, gluLookAt, gluBuild2DMipmaps)")
set(VIEWER_GLU_UPSTREAM "GLU 9.0.0 at commit 2fed2bd: https://github.com/ptitSeb/GLU")

set(VIEWER_FREEGLUT_ARCHIVE freeglut-3.4.0)
set(VIEWER_FREEGLUT_SHA256 44765f6ca95398a10c813adb64dda17a70755db92a4977ab84426c77e1dca722)
set(VIEWER_FREEGLUT_FOR "the Windows build (freeglut, linked in) and the web page (its shapes)")
set(VIEWER_FREEGLUT_UPSTREAM "freeglut 3.4.0's release source, tag v3.4.0: http://freeglut.sourceforge.net, https://github.com/FreeGLUTProject/freeglut")

set(VIEWER_THIRD_PARTY_FOLDER ../shared/third_party)  # from the checkout's top
get_filename_component(viewer_checkout ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(DEFINED ENV{VIEWER_THIRD_PARTY_DIR})
  set(viewer_third_party_default "$ENV{VIEWER_THIRD_PARTY_DIR}")
else()
  get_filename_component(viewer_third_party_default ${viewer_checkout}/${VIEWER_THIRD_PARTY_FOLDER} ABSOLUTE)
endif()
if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT VIEWER_THIRD_PARTY_DIR)
    set(VIEWER_THIRD_PARTY_DIR "${viewer_third_party_default}")
  endif()
else()
  set(VIEWER_THIRD_PARTY_DIR "${viewer_third_party_default}"
      CACHE PATH "Folder with the gl4es, GLU and freeglut source archives")
endif()

# OUT: the message that names each missing or altered archive of KEY...,
# empty when all are there.
function(viewer_archive_problems out)
  set(problems "")
  foreach(key ${ARGN})
    set(file ${VIEWER_${key}_ARCHIVE}.tar.gz)
    set(path ${VIEWER_THIRD_PARTY_DIR}/${file})
    if(NOT EXISTS ${path})
      string(APPEND problems "  ${file}: missing. For ${VIEWER_${key}_FOR}.\n"
                             "    Upstream: ${VIEWER_${key}_UPSTREAM}\n")
      continue()
    endif()
    file(SHA256 ${path} sum)
    if(NOT sum STREQUAL VIEWER_${key}_SHA256)
      string(APPEND problems "  ${file}: its SHA-256 is ${sum}, not ${VIEWER_${key}_SHA256}.\n"
                             "    An archive made afresh from upstream has other bytes: if it holds the same sources, put its SHA-256 into cmake/third_party.cmake.\n")
    endif()
  endforeach()
  if(problems)
    string(PREPEND problems "Source archives that this build needs are missing from ${VIEWER_THIRD_PARTY_DIR}, or altered:\n")
    string(APPEND problems
      "They are not part of this repository; cmake/third_party.cmake says what each is.\n"
      "Put them into ${VIEWER_THIRD_PARTY_FOLDER} beside the checkout (shared/third_party next to its folder), "
      "or name the folder that holds them in the environment variable VIEWER_THIRD_PARTY_DIR "
      "(or with -DVIEWER_THIRD_PARTY_DIR=FOLDER when configuring).")
  endif()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()

# Stops the configure when an archive of KEY... is missing or altered.
function(viewer_require_archives)
  viewer_archive_problems(problems ${ARGN})
  if(problems)
    message(FATAL_ERROR "${problems}")
  endif()
  foreach(key ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${VIEWER_THIRD_PARTY_DIR}/${VIEWER_${key}_ARCHIVE}.tar.gz)
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(DEFINED PATH_OF)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo
                    "${VIEWER_THIRD_PARTY_DIR}/${VIEWER_${PATH_OF}_ARCHIVE}.tar.gz")
  elseif(DEFINED CHECK)
    separate_arguments(CHECK)
    viewer_archive_problems(problems ${CHECK})
    if(problems)
      if(WHO)
        string(PREPEND problems "${WHO}: ")
      endif()
      if(NOTE)
        string(APPEND problems "\n${NOTE}")
      endif()
      message(NOTICE "${problems}")
    endif()
  endif()
endif()
