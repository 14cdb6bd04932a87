# Tests of install, screenshot and benchmark smoke runs; included from tests/CMakeLists.txt.
