#!/usr/bin/env bash
# Builds the test configuration with Debian's clang++, every warning an error
# (preset clang), and runs its tests on a private virtual display. The
# minute-long run of the real program and the instruction budget, recorded
# for the test command's GCC build, are left to the test command: they watch
# the running program, not the compiler's work.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/tools/lib/ensure-packages.sh" build test clang

cd "$root"
cmake --preset clang >/dev/null
cmake --build --preset clang -j "$jobs"

source "$root/tools/lib/xvfb.sh"
start_xvfb
echo "Testing the clang build on virtual display $DISPLAY"
ctest --preset clang -j "$jobs"
