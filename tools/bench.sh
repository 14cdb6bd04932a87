#!/usr/bin/env bash
# Builds the frame benchmark (optimised) and runs it on a private virtual
# display. Arguments go to the benchmark, e.g. --benchmark_repetitions=20.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench"
bash "$root/tools/ensure-packages.sh" xvfb libbenchmark-dev

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIEWER_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target frame_bench

source "$root/tools/xvfb.sh"
start_xvfb
"$build/bench/frame_bench" "$@"
