#!/usr/bin/env bash
# Runs the cross-built program and tests (tools/windows.sh) under Wine on a
# private virtual display, in a Wine prefix of its own that is thrown away:
# the tests that build for Windows, then viewer.exe: its window and title at
# 600 x 600, the Linux start picture's pixels outside the inset's corner, keys
# that change the picture and change it back, and "q" ending it with status 1.
# tests/windows/wine_lib.sh has the checks of the window that the release's
# Wine checks share.
#
#   bash tests/windows/wine_checks.sh [BUILD_DIR] [SHOT_DIR]
#
# BUILD_DIR defaults to build/windows. Given SHOT_DIR, the start-up picture
# of the main window is kept there as windows-wine.png, and the inset's own
# picture, which Wine keeps off the screen, as windows-wine-inset.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/windows}
shots=${2:-}
exe=$build/viewer/src/viewer.exe
[ -f "$exe" ] || { echo "no $exe: run tools/windows.sh first" >&2; exit 1; }

# The e2e helpers, with the program started through Wine.
source "$root/tests/e2e/lib.sh" "$exe" "$build/viewer/src"
source "$here/wine_lib.sh"
viewer_title "$build/viewer"
start_wine

echo "== Tests under Wine"
# With no window manager on the display, Wine waits two seconds for one at
# every window the tests close, unless its windows are unmanaged. The
# program's own run below keeps Wine's default.
x11_driver='HKCU\Software\Wine\X11 Driver'
"$WINE" reg add "$x11_driver" /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
status=0
for t in "$build"/viewer/tests/*.exe; do
  # Each test makes its own windows on the private display.
  if ! (cd "$WORK" && timeout 600 "$WINE" "$t" --gtest_brief=1 >"$WORK/test.log" 2>&1); then
    cat "$WORK/test.log" >&2
    echo "FAIL: $(basename "$t")" >&2
    status=1
  else
    echo "$(basename "$t"): $(grep -E '^\[  PASSED  \]' "$WORK/test.log")"
  fi
done
[ "$status" -eq 0 ] || exit 1
"$WINE" reg delete "$x11_driver" /v Managed /f >/dev/null 2>&1

echo "== viewer.exe under Wine"
# In a folder of its own with a copy of the textures.
cp "$build"/viewer/src/texture.raw "$build"/viewer/src/texture2.raw "$WORK"/
start_wine_viewer "$WORK" "$exe" -geometry +0+0
main=$VIEWER_WINDOW
check_wine_start_picture "$WORK/start.png"

key_in_viewer v
wait_for_change "$main" "$WORK/start.png" "$WORK/side.png" || fail '"v" left the picture unchanged'
key_in_viewer v
wait_for_same "$main" "$WORK/start.png" "$WORK/front.png" ||
  fail "a second \"v\": $(pixels_changed "$WORK/start.png" "$WORK/front.png") pixels differ"
key_in_viewer w
wait_for_change "$main" "$WORK/start.png" "$WORK/wire.png" || fail '"w" left the picture unchanged'
key_in_viewer w
wait_for_same "$main" "$WORK/start.png" "$WORK/solid.png" ||
  fail "a second \"w\": $(pixels_changed "$WORK/start.png" "$WORK/solid.png") pixels differ"

# The inset draws (Wine renders a GL child window into a 200 x 200 X window
# of its own, off the screen), but Wine on this display never shows that
# picture in the main window's corner; README, Windows, has the details.
offscreen=$(xwininfo -root -tree | awk '/ 200x200\+0\+0 / { print $1; exit }')
[ -n "$offscreen" ] || fail "no 200 x 200 window for the inset"
import -window "$offscreen" "$WORK/inset.png"
[ "$(identify -format %k "$WORK/inset.png")" -gt 50 ] || fail "the inset draws no scene"
[ -z "$shots" ] || cp "$WORK/start.png" "$shots/windows-wine.png"
[ -z "$shots" ] || cp "$WORK/inset.png" "$shots/windows-wine-inset.png"
corner=$(convert "$WORK/start.png" -crop 200x200+0+0 +repage -format %k info:)
echo "inset: draws the scene off the screen; the main window's corner shows $corner colour(s)"

quit_wine_viewer
echo "wine checks ok"
