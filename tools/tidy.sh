#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the program, its texture maker,
# the tests and the benchmark, using the compile commands of a configure-only
# build folder.
# Fails on any finding. Extra arguments go to run-clang-tidy, e.g. -fix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tidy"
bash "$root/tools/lib/ensure-packages.sh" build test tidy

(cd "$root" && cmake --preset tidy >/dev/null)
status=0
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$@" "^$root/(src|tests|bench|textures)/" \
  >"$build/tidy.log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter=' \
  "$build/tidy.log" || true
[ "$status" -eq 0 ] && echo "tidy ok"
exit "$status"
