#!/usr/bin/env bash
# Configures the project as on a machine without Google Benchmark: the
# configure step succeeds and prints one line about the skipped benchmark,
# the wall-clock benchmark is gone and the instruction-count driver is there.
# Usage: build_without_benchmark.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$source_dir/tools/lib/fail.sh"

cmake -S "$source_dir" -B "$work" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DVIEWER_BUILD_TESTS=OFF \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configuring failed"; }
lines=$(grep -ci 'benchmark' "$work/configure.log" || true)
[ "$lines" = 1 ] || { cat "$work/configure.log" >&2; fail "want one line about the benchmark, got $lines"; }
targets=$(cmake --build "$work" --target help)
grep -qw frame_instructions <<<"$targets" || fail "no frame_instructions target"
if grep -qw frame_bench <<<"$targets"; then fail "frame_bench is there without Google Benchmark"; fi
echo "configured without Google Benchmark: $(grep -i benchmark "$work/configure.log")"
