#!/usr/bin/env bash
# Runs the cross-built program and tests (tools/windows.sh) under Wine on a
# private virtual display, in a Wine prefix of its own that is thrown away:
# the tests that build for Windows, then scene-viewer.exe: a GUI-subsystem
# program with its icon and version resource; --help and --version on
# standard output, or in a message box without one (the product's name, the
# help unwrapped); a mistyped option refused in a box with status 64; a failed start's message box, which says what to do and
# has no window behind it, and status 69; its window and title at 600 x 600 with the icon,
# started as a shortcut starts it and with no console window, the Linux start
# picture's pixels outside the inset's corner, keys that change the picture
# and change it back, and "q" ending it with status 1; started in a folder
# without the textures, one message box and the untextured scene; then
# tests/windows/wine_minimise.sh.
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
exe=$build/viewer/src/scene-viewer.exe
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

echo "== scene-viewer.exe under Wine"
check_windows_program "$exe" "$build/viewer"
echo "a GUI-subsystem program with its icon and version resource"

# The two options on standard output, as a console's redirection gets them.
# Started as Explorer starts it, with no standard output, it answers in a
# message box.
for option in --version --help; do
  status=0
  (cd "$WORK" && "$WINE" "$exe" "$option") >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -eq 0 ] || fail "$option: exit status $status, want 0: $(cat "$WORK/err")"
  [ "$(head -n1 "$WORK/out")" != "" ] || fail "$option printed nothing"
done
grep -q '^Usage: scene-viewer \[GLUT options\]' "$WORK/out" || fail "--help printed: $(cat "$WORK/out")"
grep -q 'README.txt' "$WORK/out" || fail "--help does not point to README.txt: $(cat "$WORK/out")"
# GLUT's options that Windows has; -display is X11's.
grep -q -- '-geometry' "$WORK/out" || fail "--help names no -geometry: $(cat "$WORK/out")"
if grep -q -- '-display' "$WORK/out"; then fail "--help names X11's -display: $(cat "$WORK/out")"; fi
# Windows line ends, as the C library writes text.
version=$(cd "$WORK" && "$WINE" "$exe" --version)
[ "$version" = "scene-viewer $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/viewer/CMakeCache.txt")"$'\r' ] ||
  fail "--version printed: $version"
# In a box: the product's name, and the help's paragraphs unwrapped (the box
# wraps them itself).
version=${version%$'\r'}
for option in --version --help; do
  (cd "$WORK" && WINEDEBUG=$BOX_TRACE exec "$WINE" start /wait /unix "$exe" "$option") >"$WORK/out" 2>"$WORK/box.log" &
  pid=$!
  message_box "$DISPLAY" "Scene Viewer" "$pid" "$WORK/box.log"
  wait "$pid" || fail "$option with no standard output: exit status $?, want 0"
  [ ! -s "$WORK/out" ] || fail "$option with no standard output wrote: $(cat "$WORK/out")"
  case $option in
    --version) box_says "Scene Viewer ${version#scene-viewer }\n" ;;
    --help) box_says "such as -geometry WxH+X+Y and -iconic; any other is refused." ;;
  esac
done
if grep -qF -- '-display' "$WORK/box.txt"; then fail "the help box names X11's -display: $(cat "$WORK/box.txt")"; fi
echo "--help and --version: status 0, on standard output or in a message box in Windows words"

# A mistyped option: refused before any window opens, in a box with the
# usage, and status 64.
(cd "$WORK" && WINEDEBUG=$BOX_TRACE exec "$WINE" start /wait /unix "$exe" --display :2) >"$WORK/out" 2>"$WORK/box.log" &
pid=$!
message_box "$DISPLAY" "Scene Viewer" "$pid" "$WORK/box.log"
status=0
wait "$pid" || status=$?
[ "$status" -eq 64 ] || fail "--display :2: exit status $status, want 64"
box_says "unknown option '--display' (did you mean -display?)" "Usage: scene-viewer [GLUT options]"
[ ! -s "$WORK/box-windows.txt" ] || fail "--display :2: a window of the program opened"
echo "--display :2: refused in a box with the usage, status 64, no window"

# A display without OpenGL (an X server without GLX): the message box, the
# line on standard error and status 69.
no_gl_dir=$WORK/no-gl
mkdir -p "$no_gl_dir"
bash "$TOOLS_LIB/xvfb.sh" serve 3 --no-glx 3>"$no_gl_dir/display" 2>/dev/null &
OTHER_XVFB_PID=$!
for _ in $(seq 100); do [ -s "$no_gl_dir/display" ] && break; sleep 0.1; done
no_gl=:$(cat "$no_gl_dir/display")
(cd "$WORK" && DISPLAY=$no_gl WINEDEBUG=$BOX_TRACE exec "$WINE" "$exe") >/dev/null 2>"$WORK/err" &
pid=$!
message_box "$no_gl" "Scene Viewer" "$pid" "$WORK/err"
status=0
wait "$pid" || status=$?
kill "$OTHER_XVFB_PID"
OTHER_XVFB_PID=
[ "$status" -eq 69 ] || fail "no OpenGL: exit status $status, want 69: $(cat "$WORK/err")"
line="scene-viewer: no OpenGL context: the graphics driver gave the window none"
tr -d '\r' <"$WORK/err" | grep -qxF "$line" || fail "no OpenGL: no line \"$line\": $(cat "$WORK/err")"
[ "$(identify -format %k "$WORK/box.png")" -gt 2 ] || fail "the message box shows nothing"
box_says "could not start" "install or update the graphics driver"
# Behind the box, no empty window of the program.
[ ! -s "$WORK/box-windows.txt" ] || fail "no OpenGL: the window stays behind the box"
echo "no OpenGL: status 69, a message box that says what to do with no window behind it, and $line"

# In a folder of its own with a copy of the textures, started as a shortcut
# or Explorer starts it: no console comes with it.
cp "$build"/viewer/src/texture.raw "$build"/viewer/src/texture2.raw "$WORK"/
start_wine_viewer "$WORK" start /wait /unix "$exe" -geometry +0+0
main=$VIEWER_WINDOW
if xwininfo -root -tree | grep -q '("conhost.exe"'; then fail "a console window opened with the program"; fi
check_window_icon "$main"
check_wine_start_picture "$WORK/start.png"
if xwininfo -root -tree | grep -qF '"Scene Viewer":'; then fail "a message box came up at a start with the textures"; fi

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

# Started in a folder without either texture file (from a command prompt
# there): one box names the folder and says to extract the zip first; the
# scene behind it draws untextured, and the box does not come back.
mkdir "$WORK/elsewhere"
WINEDEBUG=$BOX_TRACE start_wine_viewer "$WORK/elsewhere" "$exe" -geometry +0+0 2>"$WORK/elsewhere.log"
message_box "$DISPLAY" "Scene Viewer" "$VIEWER_PID" "$WORK/elsewhere.log"
box_says "neither texture.raw nor texture2.raw" "$("$WINE" winepath -w "$WORK/elsewhere" | tr -d '\r' | sed 's/\\/\\\\/g')" \
  "extract all of them first"
# The window stands still while the box is open (Wine on Xvfb leaves the
# box's place black until the next frame), then draws on.
convert "$root/tests/pictures/untextured.png" -crop "$MAIN_OWN_PART" +repage "$WORK/untextured-reference.png"
wait_for_same "$VIEWER_WINDOW" "$WORK/untextured-reference.png" "$WORK/untextured.png" "$MAIN_OWN_PART" ||
  fail "without the textures: $(pixels_changed "$WORK/untextured-reference.png" "$WORK/untextured.png") pixels differ from the Linux untextured picture"
sleep 2
if xwininfo -root -tree | grep -qF '"Scene Viewer":'; then fail "the box about the textures came back"; fi
quit_wine_viewer
echo "no textures: one message box naming the folder, then the untextured scene"

bash "$here/wine_minimise.sh" "$build"
echo "wine checks ok"
