#!/usr/bin/env bash
# Runs the cross-built program and tests (tools/windows.sh) under Wine on a
# private virtual display, in a Wine prefix of its own that is thrown away:
# the tests that build for Windows, then viewer.exe: its window and title at
# 600 x 600, a picture of the scene, keys that change it and change it back,
# and "q" ending it with status 1.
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

bash "$root/tools/lib/ensure-packages.sh" wine
# Debian's wine64 keeps its programs off PATH unless the wine package is in.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# The e2e helpers, with the program started through Wine.
source "$root/tests/e2e/lib.sh" "$exe" "$build/viewer/src"
viewer_title "$build/viewer"
use_private_display
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all
# No offer to install Mono or Gecko into the new prefix: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'stop_viewer; "$wineserver" -k 2>/dev/null || true; stop_xvfb; rm -rf "$WORK"' EXIT
VIEWER=$WORK/viewer-under-wine
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$wine" "$exe" >"$VIEWER"
chmod +x "$VIEWER"

timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || fail "wineboot did not set up the prefix"

echo "== Tests under Wine"
# With no window manager on the display, Wine waits two seconds for one at
# every window the tests close, unless its windows are unmanaged. The
# program's own run below keeps Wine's default.
x11_driver='HKCU\Software\Wine\X11 Driver'
"$wine" reg add "$x11_driver" /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
status=0
for t in "$build"/viewer/tests/*.exe; do
  # Each test makes its own windows on the private display.
  if ! (cd "$WORK" && timeout 600 "$wine" "$t" --gtest_brief=1 >"$WORK/test.log" 2>&1); then
    cat "$WORK/test.log" >&2
    echo "FAIL: $(basename "$t")" >&2
    status=1
  else
    echo "$(basename "$t"): $(grep -E '^\[  PASSED  \]' "$WORK/test.log")"
  fi
done
[ "$status" -eq 0 ] || exit 1
"$wine" reg delete "$x11_driver" /v Managed /f >/dev/null 2>&1

echo "== viewer.exe under Wine"
start_viewer
main=$(main_window_id)
wait_viewable "$main"
info=$(xwininfo -id "$main")
grep -q 'Width: 600' <<<"$info" || fail "main window width: $info"
grep -q 'Height: 600' <<<"$info" || fail "main window height: $info"

wait_for_stable_picture "$main" "$WORK/start.png"
# The scene, not a cleared window: many colours, and the floor in front of
# the robot (the lower middle of the picture) yellow, red and green well
# above blue.
colours=$(identify -format %k "$WORK/start.png")
[ "$colours" -gt 100 ] || fail "the picture has only $colours colours"
floor=$(convert "$WORK/start.png" -crop 200x60+200+400 -resize '1x1!' \
  -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)
read -r r g b <<<"$floor"
[ "$r" -gt $((2 * b)) ] && [ "$g" -gt $((2 * b)) ] || fail "floor is not yellow: $r $g $b"

# Keys go to the window under the pointer.
key_at 300 300 v
wait_for_change "$main" "$WORK/start.png" "$WORK/side.png" || fail '"v" left the picture unchanged'
key_at 300 300 v
wait_for_same "$main" "$WORK/start.png" "$WORK/front.png" ||
  fail "a second \"v\": $(pixels_changed "$WORK/start.png" "$WORK/front.png") pixels differ"
key_at 300 300 w
wait_for_change "$main" "$WORK/start.png" "$WORK/wire.png" || fail '"w" left the picture unchanged'
key_at 300 300 w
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

key_at 300 300 q
wait_viewer_exit 20
[ "$EXIT_STATUS" -eq 1 ] || fail "exit status $EXIT_STATUS after \"q\", want 1"
echo "wine checks ok"
