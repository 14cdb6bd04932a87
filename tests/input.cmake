# Input and animation tests; included from tests/CMakeLists.txt.
