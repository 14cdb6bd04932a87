#!/usr/bin/env bash
# Builds the frame benchmark (optimised) and runs it on a private virtual
# display. Arguments go to the benchmark, e.g. --benchmark_repetitions=20.
#
# With --instructions it counts instructions per frame instead (callgrind,
# tools/lib/instructions.sh) in the test command's build, whose counts the test
# command checks against the recorded budget bench/instructions.budget:
#   bash tools/bench.sh --instructions                  counts, checked against the budget
#   bash tools/bench.sh --instructions --write-budget   counts, recorded as the new budget
# Further options (--warmup N, --frames N) go to tools/lib/instructions.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = --instructions ]; then
  shift
  mode=(--check "$root/bench/instructions.budget")
  args=()
  for arg in "$@"; do
    if [ "$arg" = --write-budget ]; then
      mode=(--write "$root/bench/instructions.budget")
    else
      args+=("$arg")
    fi
  done
  # The same folder and options as tools/test.sh: counts move a little with
  # the build folder's path, so the budget is best made where it is checked.
  build="$root/build/test"
  bash "$root/tools/lib/ensure-packages.sh" bench
  cd "$root"
  cmake --preset test >/dev/null
  cmake --build --preset test -j "$(nproc)" --target frame_instructions
  exec bash "$root/tools/lib/instructions.sh" "${args[@]}" "${mode[@]}" "$build/bench/frame_instructions"
fi

build="$root/build/bench"
bash "$root/tools/lib/ensure-packages.sh" bench

cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target frame_bench

source "$root/tools/lib/xvfb.sh"
start_xvfb
"$build/bench/frame_bench" "$@"
