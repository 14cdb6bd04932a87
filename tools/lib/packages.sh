# Sourced helper: the Debian packages that the test builds and their tests
# need, named once for every script that runs them.
# xvfb, xdotool, x11-utils: the virtual display, X input and window queries;
# imagemagick: screenshots and picture comparisons; mesa-utils: glxinfo names
# the renderer; libbenchmark-dev: the wall-clock benchmark; groff-base: the
# manual page check; valgrind: the instruction counts.
TEST_PACKAGES=(xvfb xdotool x11-utils imagemagick mesa-utils libbenchmark-dev groff-base valgrind)
