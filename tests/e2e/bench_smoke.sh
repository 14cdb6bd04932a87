# A short run of the frame benchmark: every case runs, reports milliseconds
# per frame and the peak resident memory, and the program exits cleanly.
# It runs on a private virtual display, like the other shell tests.
# Usage: bench_smoke.sh FRAME_BENCH
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/xvfb.sh"
start_xvfb
out=$("$1" --benchmark_min_time=0.01 --benchmark_repetitions=1 2>&1) || {
  echo "$out" >&2
  echo "FAIL: frame_bench exited with an error" >&2
  exit 1
}
echo "$out"
for args in texturing:1/wire:0 texturing:0/wire:0 texturing:1/wire:1 texturing:0/wire:1; do
  echo "$out" | grep -E "^frame/$args/real_time +[0-9.]+ ms .*peak_rss_MiB=[0-9.]+" >/dev/null ||
    { echo "FAIL: no result for $args" >&2; exit 1; }
done
echo "benchmark smoke ok"
