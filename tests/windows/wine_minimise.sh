#!/usr/bin/env bash
# The Windows program minimised under Wine with a window manager, as the
# Linux build is in tests/e2e/window_minimise.sh: it draws nothing and uses
# next to no CPU, with the robot spin running or not, and restored it shows
# the current picture at once and the spin goes on. Run by wine_checks.sh.
#
#   bash tests/windows/wine_minimise.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/windows}
exe=$build/viewer/src/scene-viewer.exe
source "$root/tests/e2e/lib.sh" "$exe" "$build/viewer/src"
source "$here/wine_lib.sh"
viewer_title "$build/viewer"
VIEWER_TEST_WINDOW_MANAGER=icewm
start_wine

echo "== scene-viewer.exe minimised under Wine"
cp "$build"/viewer/src/texture.raw "$build"/viewer/src/texture2.raw "$WORK"/
start_wine_viewer "$WORK" "$exe"
main=$VIEWER_WINDOW

# A key for the program: a click into the window gives it the focus, as a
# user's would (Wine takes no key before; after a restore the window manager
# may leave the focus elsewhere, and then it is set directly).
key() {
  local x y
  read -r x y < <(xwininfo -id "$main" |
    awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }')
  xdotool mousemove $((x + 300)) $((y + 300)) click 1
  sleep 0.3
  [ "$(xdotool getwindowfocus)" = "$((main))" ] || xdotool windowfocus "$main"
  sleep 0.3
  xdotool key "$1"
}

# Wire mode, then a minimise: restored, the same picture.
wait_for_stable_picture "$main" "$WORK/start.png" "$MAIN_OWN_PART"
key w
wait_for_change "$main" "$WORK/start.png" "$WORK/wire.png" "$MAIN_OWN_PART" || fail '"w" left the picture unchanged'
minimise_window "$main"
expect_idle "standing still"
restore_window "$main"
wait_for_same "$main" "$WORK/wire.png" "$WORK/restored.png" "$MAIN_OWN_PART" ||
  fail "restored: $(pixels_changed "$WORK/wire.png" "$WORK/restored.png") pixels differ from the picture before"

# The robot spin pauses while minimised and goes on after the restore.
key a
picture_moves -window "$main" || fail "the robot spin does not run"
minimise_window "$main"
expect_idle "with the robot spin running"
restore_window "$main"
picture_moves -window "$main" || fail "the robot spin stopped after the restore"
echo "wine minimise ok"
