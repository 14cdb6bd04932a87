#!/usr/bin/env bash
# Builds the normal configuration with Debian's clang++, every warning an
# error, and runs its tests on a private virtual display. The minute-long run
# of the real program (label realtime) and the instruction budget (label
# budget, recorded for the test command's GCC build) are left to the test
# command: they watch the running program, not the compiler's work.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/clang
jobs=$(nproc)

bash "$root/tools/ensure-packages.sh" clang xvfb xdotool x11-utils imagemagick mesa-utils \
  libbenchmark-dev groff-base valgrind

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS=-Werror -DCMAKE_CXX_FLAGS=-Werror >/dev/null
cmake --build "$build" -j "$jobs"

source "$root/tools/xvfb.sh"
start_xvfb
echo "Testing the clang build on virtual display $DISPLAY"
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE "realtime|budget"
