#!/usr/bin/env bash
# The check to pass before a commit: the style checks (clang-format and
# clang-tidy), then a normal build and a build with AddressSanitizer and
# UndefinedBehaviorSanitizer with every test, on a private virtual X display,
# and the Debian package's test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

# Every package of the whole run, checked before anything is built: the style
# checks, the builds and their tests (the headless run's screenshot and the
# instruction counts among them) and the package's test. A step that later
# finds one missing fails and names it.
bash "$root/tools/lib/ensure-packages.sh" build source lint format tidy test bench run-headless package
export VIEWER_PACKAGES_CHECKED=tools/test.sh

# Style first: format drift or a clang-tidy finding fails before anything is built.
bash "$root/tools/check-format.sh"
tidy_log=$(mktemp)
if ! bash "$root/tools/tidy.sh" >"$tidy_log" 2>&1; then
  cat "$tidy_log" >&2
  exit 1
fi
tail -n 1 "$tidy_log" && rm -f "$tidy_log"

# The builds and their test runs are the presets in CMakePresets.json.
cd "$root"
for preset in test sanitize; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

source "$root/tools/lib/xvfb.sh"
start_xvfb
echo "Testing on virtual display $DISPLAY"

status=0
echo "== Tests (sanitizers off)"
ctest --preset test -j "$jobs" || status=1

# The package, made the documented way, then checked unpacked, or in CI
# installed, run and purged with apt (tests/e2e/package_deb.sh says when). It
# runs alone, after the tests above, since it may install into the system.
echo "== Debian package"
if deb=$(bash "$root/tools/package.sh" | tail -n 1); then
  source "$root/tools/lib/viewer-window.sh"
  viewer_title "$root/build/package"
  bash "$root/tests/e2e/package_deb.sh" "$deb" "$root/build/package/src/viewer" \
    "$root/build/package/share" || status=1
else
  status=1
fi

echo "== Tests (AddressSanitizer and UndefinedBehaviorSanitizer)"
# The preset carries the sanitizers' options, the preload that keeps the GL
# driver mapped for LeakSanitizer, and leaves out the minute-long run.
ctest --preset sanitize -j "$jobs" || status=1
exit $status
