# The source archives that no Debian package provides, each named once here
# (NAME.tar.gz, unchanged upstream sources) and found in the shared folder
# beside the checkout. web/CMakeLists.txt builds gl4es, GLU's utility part and
# freeglut's shapes from them; tools/windows.sh reads the freeglut line and
# the folder from this file when it is given no archive.
set(VIEWER_GL4ES_ARCHIVE gl4es-17f0894e)
set(VIEWER_GLU_ARCHIVE glu-2fed2bd)
set(VIEWER_FREEGLUT_ARCHIVE freeglut-3.4.0)
set(VIEWER_THIRD_PARTY_FOLDER ../shared/third_party)  # from the checkout's top

set(VIEWER_THIRD_PARTY_DIR "${PROJECT_SOURCE_DIR}/${VIEWER_THIRD_PARTY_FOLDER}"
    CACHE PATH "Folder with the gl4es, GLU and freeglut source archives")
