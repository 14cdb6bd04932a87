#!/usr/bin/env bash
# Builds and runs every test: a normal build and a build with AddressSanitizer
# and UndefinedBehaviorSanitizer, both on a private virtual X display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/tools/ensure-packages.sh" xvfb xdotool x11-utils imagemagick mesa-utils libbenchmark-dev \
  groff-base valgrind

# Style first: format drift or a clang-tidy finding fails before anything is built.
bash "$root/tools/check-format.sh"
tidy_log=$(mktemp)
if ! bash "$root/tools/tidy.sh" >"$tidy_log" 2>&1; then
  cat "$tidy_log" >&2
  exit 1
fi
tail -n 1 "$tidy_log" && rm -f "$tidy_log"

cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/test" -j "$jobs"
cmake -S "$root" -B "$root/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DVIEWER_SANITIZE=ON >/dev/null
cmake --build "$root/build/sanitize" -j "$jobs"

source "$root/tools/xvfb.sh"
start_xvfb
echo "Testing on virtual display $DISPLAY"

status=0
echo "== Tests (sanitizers off)"
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" || status=1

# The package, made the documented way, then installed, run and purged with
# apt (as root; otherwise checked unpacked). It runs alone, after the tests
# above, since it installs into the system.
echo "== Debian package"
if deb=$(bash "$root/tools/package.sh" | tail -n 1); then
  bash "$root/tests/e2e/package_deb.sh" "$deb" "$root/build/package/src/viewer" \
    "$root/build/package/share" || status=1
else
  status=1
fi

echo "== Tests (AddressSanitizer and UndefinedBehaviorSanitizer)"
# The GL libraries unload the driver at exit, before LeakSanitizer looks; the
# preloaded no-op dlclose keeps it mapped, so that the suppressions can name
# the driver (and nothing of the program's) in the stacks of its leaks. The
# preload comes before the sanitizer runtime, hence verify_asan_link_order.
# Tests labelled realtime (the minute-long run of the real program) run in the
# normal build only.
asan=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0
asan+=:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
LD_PRELOAD="$root/build/sanitize/tests/libviewer_keep_libraries.so" \
ASAN_OPTIONS=$asan \
LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs" -LE realtime || status=1
exit $status
