# Rendering tests; included from tests/CMakeLists.txt.
