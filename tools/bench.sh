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
#
# With --web it measures the web page's frames per second in headless
# Chromium (tests/web/fps.js) and the desktop program's (optimised, preset
# bench) on a private virtual display, in turns, and prints each pair, the
# medians and the median of the page/desktop ratios:
#   bash tools/bench.sh --web [PAIRS [SECONDS]]      default 7 pairs of 5 s
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The desktop program's frames per second over $2 s after a 1 s warm-up:
# its buffer swaps counted by bench/swap_counter.so, preloaded, in the
# window that swapped least (each window swaps once a frame). vblank_mode=0
# keeps Mesa from waiting for a display refresh at each swap, as the page
# runs with Chromium's frame-rate limit off.
desktop_fps() {
  local build=$1 seconds=$2 counts pid
  counts=$(mktemp)
  (cd "$build/share" && VIEWER_SWAP_COUNT_FILE="$counts" LD_PRELOAD="$build/bench/swap_counter.so" \
    vblank_mode=0 exec "$build/src/viewer" 2>/dev/null) &
  pid=$!
  sleep "$((seconds + 1))"
  kill "$pid" && wait "$pid" 2>/dev/null || true
  # Lines "TIME SWAPS": the rate between the first line a second in and the last.
  awk 'NR == 1 { t0 = $1 } !s && $1 >= t0 + 1 { s = 1; t1 = $1; c1 = $2 } { t = $1; c = $2 }
       END { if (!s || t <= t1) exit 1; printf "%.1f\n", (c - c1) / (t - t1) }' "$counts"
  rm -f "$counts"
}

if [ "${1:-}" = --web ]; then
  pairs=${2:-7}
  seconds=${3:-5}
  bash "$root/tools/lib/ensure-packages.sh" bench web web-test
  cd "$root"
  cmake --preset bench >/dev/null
  cmake --build --preset bench -j "$(nproc)" --target viewer swap_counter textures >/dev/null
  cmake --workflow --preset web >/dev/null
  (cd tests/web && { [ -d node_modules ] || npm ci --no-audit --no-fund >/dev/null; })
  source "$root/tools/lib/xvfb.sh"
  start_xvfb
  echo "pair  page fps  desktop fps  ratio"
  ratios=()
  pages=()
  desktops=()
  for i in $(seq "$pairs"); do
    # Which one goes first changes every pair, so that a slow spell of the
    # machine falls on both alike.
    if [ $((i % 2)) -eq 1 ]; then
      page=$(cd tests/web && env -u DISPLAY node fps.js --once "$seconds")
      desktop=$(desktop_fps "$root/build/bench" "$seconds")
    else
      desktop=$(desktop_fps "$root/build/bench" "$seconds")
      page=$(cd tests/web && env -u DISPLAY node fps.js --once "$seconds")
    fi
    ratio=$(awk -v p="$page" -v d="$desktop" 'BEGIN { printf "%.2f", p / d }')
    printf '%4d  %8s  %11s  %5s\n' "$i" "$page" "$desktop" "$ratio"
    ratios+=("$ratio")
    pages+=("$page")
    desktops+=("$desktop")
  done
  median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  echo "median: page $(median "${pages[@]}") fps, desktop $(median "${desktops[@]}") fps," \
    "page/desktop $(median "${ratios[@]}") (median of the pairs' ratios)"
  exit 0
fi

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
