# Sourced by the Wine checks after tests/e2e/lib.sh: Wine's programs, a
# private virtual display with a Wine prefix of its own under $WORK, and the
# checks of scene-viewer.exe's window that every Wine check makes.
bash "$TOOLS_LIB/ensure-packages.sh" wine
PROJECT_ROOT=$(cd "$TOOLS_LIB/../.." && pwd)
# Debian's wine64 keeps its programs off PATH unless the wine package is in.
WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)
WINE_FAILURES=$PROJECT_ROOT/build/windows/failures

# start_wine: the private display and a new Wine prefix, both thrown away
# when the script ends, with a second display that a check started
# (OTHER_XVFB_PID).
start_wine() {
  use_private_display
  export WINEPREFIX=$WORK/prefix WINEDEBUG=-all
  # No offer to install Mono or Gecko into the new prefix, which nothing here
  # needs, and no menu entries on this machine for the shortcuts an
  # installer makes.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  trap 'stop_viewer; "$WINESERVER" -k 2>/dev/null || true; stop_xvfb
    [ -z "${OTHER_XVFB_PID:-}" ] || kill "$OTHER_XVFB_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT
  timeout 300 "$WINE" wineboot -i >/dev/null 2>&1 || fail "wineboot did not set up the prefix"
}

# start_wine_viewer DIR EXE [options...]: starts EXE under Wine in folder DIR,
# as a double-click on it in DIR does, and checks its main window: viewable,
# with the title, 600 x 600. Sets VIEWER_PID and VIEWER_WINDOW.
start_wine_viewer() {
  local dir=$1
  shift
  start_viewer_in "$dir" "$WINE" "$@" || fail "no main window"
  wait_viewable "$VIEWER_WINDOW"
  local info
  info=$(xwininfo -id "$VIEWER_WINDOW")
  grep -q 'Width: 600' <<<"$info" || fail "main window width: $info"
  grep -q 'Height: 600' <<<"$info" || fail "main window height: $info"
}

# key_in_viewer KEY: types KEY with the pointer in the middle of the main
# window, wherever Wine placed it.
key_in_viewer() {
  local x y
  read -r x y < <(xwininfo -id "$VIEWER_WINDOW" |
    awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }')
  key_at $((x + 300)) $((y + 300)) "$1"
}

# check_wine_start_picture OUT: waits for a steady picture of the main window,
# leaves it in OUT and checks that it is the textured scene as the Linux build
# draws it at start: the part of the window that the inset does not cover
# (Wine never shows the inset there) has the pixels of the Linux start
# picture, tests/pictures/start.png. Both come from Mesa's llvmpipe.
check_wine_start_picture() {
  wait_for_stable_picture "$VIEWER_WINDOW" "$1"
  local own=${1%.png}-own.png reference=${1%.png}-reference.png differ
  convert "$1" -crop "$MAIN_OWN_PART" +repage "$own"
  convert "$PROJECT_ROOT/tests/pictures/start.png" -crop "$MAIN_OWN_PART" +repage "$reference"
  differ=$(pixels_changed "$reference" "$own")
  if [ "$differ" != 0 ]; then
    # Kept after the run, as the picture tests keep theirs.
    local kept=$WINE_FAILURES/$(basename "${1%.png}")
    mkdir -p "$WINE_FAILURES"
    cp "$1" "$kept.png"
    compare "$reference" "$own" "$kept-difference.png" 2>/dev/null || true
    fail "$differ pixels differ from the Linux start picture: $kept.png, $kept-difference.png"
  fi
}

# quit_wine_viewer: "q" ends the program with status 1.
quit_wine_viewer() {
  key_in_viewer q
  wait_viewer_exit 20
  [ "$EXIT_STATUS" -eq 1 ] || fail "exit status $EXIT_STATUS after \"q\", want 1"
}

# check_icon EXE: EXE carries the icon of packaging/icons, every size
# picture for picture, the 256 x 256 one as the PNG it is (as Windows allows)
# rather than a 270 KB bitmap.
check_icon() {
  local exe=$1 icon frame size
  icon=$WORK/$(basename "$exe").ico
  wrestool -x --type=14 "$exe" >"$icon" 2>/dev/null && [ -s "$icon" ] || fail "$(basename "$exe") has no icon"
  for size in 16 24 32 48 64 256; do
    frame=$(identify -format '%[scene] %wx%h\n' "$icon" | awk -v s="${size}x$size" '$2 == s { print $1 }')
    [ -n "$frame" ] || fail "the icon of $(basename "$exe") has no ${size} x ${size} picture"
    [ "$(pixels_changed "$icon[$frame]" "$PROJECT_ROOT/packaging/icons/scene-viewer-$size.png")" = 0 ] ||
      fail "the ${size} x ${size} icon of $(basename "$exe") is not packaging/icons' own"
  done
  [ "$(identify -format '%[scene] %m %w\n' "$icon" | awk '$3 == 256 { print $2 }')" = PNG ] ||
    fail "the 256 x 256 icon of $(basename "$exe") is not PNG-compressed"
}

# check_manifest EXE WANT...: EXE has an application manifest (resource type
# 24) that holds each WANT, a piece of text.
check_manifest() {
  local exe=$1 manifest=$WORK/$(basename "$1").manifest want
  shift
  wrestool -x --raw --type=24 "$exe" >"$manifest" 2>/dev/null && [ -s "$manifest" ] ||
    fail "$(basename "$exe") has no application manifest"
  for want in "$@"; do
    grep -qF -- "$want" "$manifest" || fail "the manifest of $(basename "$exe") lacks $want: $(cat "$manifest")"
  done
}

# The program's manifest: Windows 7, 8, 8.1 and 10/11, common controls 6 (the
# message boxes' current look) and the DPI policy that docs/windows.md gives.
program_manifest=(
  '<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>'
  '<supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>'
  '<supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>'
  '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'
  'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'
  'level="asInvoker"'
  '>false</dpiAware>'
  '>unaware</dpiAwareness>'
)

# check_windows_program EXE BUILD_DIR: EXE is a GUI-subsystem program (no
# console window opens with it) with the icon (check_icon), its manifest
# (program_manifest) and a version resource with the product's name, the
# build's version and LICENSE's copyright line, whose FileDescription, the
# name Task Manager shows, is the product's name.
check_windows_program() {
  local exe=$1 subsystem version strings
  subsystem=$(x86_64-w64-mingw32-objdump -p "$exe" | grep '^Subsystem')
  grep -Eq '^Subsystem[[:space:]]+00000002[[:space:]]+\(Windows GUI\)' <<<"$subsystem" ||
    fail "$(basename "$exe") is not a GUI-subsystem program: $subsystem"
  check_icon "$exe"
  check_manifest "$exe" "${program_manifest[@]}"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$2/CMakeCache.txt")
  # The strings of the version resource, UTF-16 as Windows keeps them, one a line.
  strings=$(wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 | tr '\0' '\n' | grep -v '^$')
  for want in ProductName ProductVersion FileVersion FileDescription LegalCopyright; do
    grep -qF -- "$want" <<<"$strings" || fail "the version resource has no $want"
  done
  for want in "Scene Viewer" "$version" "$(sed -n 3p "$PROJECT_ROOT/LICENSE")" scene-viewer.exe; do
    grep -qxF -- "$want" <<<"$strings" || fail "the version resource lacks \"$want\": $(paste -sd'|' <<<"$strings")"
  done
  [ "$(grep -A1 'FileDescription$' <<<"$strings" | tail -n1)" = "Scene Viewer" ] ||
    fail "the FileDescription is not the product's name: $(paste -sd'|' <<<"$strings")"
}

# message_box DISPLAY TITLE PID [LOG]: waits for a message box titled TITLE
# on that display from the program PID, keeps its picture in $WORK/box.png
# and the viewer's main windows on show beside it in $WORK/box-windows.txt,
# and closes it with Enter. Given LOG, the standard error of a program run
# with WINEDEBUG=$BOX_TRACE, the box's text (its first few hundred
# characters, line breaks as \n) goes to $WORK/box.txt. Wine can take many seconds to open its first window
# on a new display when the machine is busy: the wait ends when the box
# shows, when the program ends without one, or after a minute.
message_box() {
  local box=
  for _ in $(seq 600); do
    box=$(DISPLAY=$1 xwininfo -root -tree | awk -v t="\"$2\":" 'index($0, t) { print $1; exit }')
    [ -n "$box" ] && break
    kill -0 "$3" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$box" ] || fail "no message box titled $2$(kill -0 "$3" 2>/dev/null || echo ': the program ended without one')"
  sleep 0.5  # drawn
  DISPLAY=$1 import -window "$box" "$WORK/box.png"
  local id
  : >"$WORK/box-windows.txt"
  for id in $(DISPLAY=$1 xwininfo -root -tree | awk -v t="\"${VIEWER_WINDOW_TITLE:-}\"" 'index($0, t) { print $1 }'); do
    if DISPLAY=$1 xwininfo -id "$id" | grep -q IsViewable; then echo "$id" >>"$WORK/box-windows.txt"; fi
  done
  if [ -n "${4:-}" ]; then
    sed -n 's/^.*trace:msgbox:MSGBOX_OnInit L"\(.*\)"\(\.\.\.\)\{0,1\}$/\1/p' "$4" | tail -n 1 >"$WORK/box.txt"
    [ -s "$WORK/box.txt" ] || fail "no text of the message box in $4"
  fi
  DISPLAY=$1 xdotool windowfocus "$box" key Return
}

# Wine's trace of each message box's text, for message_box.
BOX_TRACE=-all,trace+msgbox

# box_says TEXT...: the last message box's text holds each TEXT.
box_says() {
  local want
  for want in "$@"; do
    grep -qF -- "$want" "$WORK/box.txt" || fail "the message box does not say \"$want\": $(cat "$WORK/box.txt")"
  done
}

# check_window_icon WINDOW: the window shows the program's icon (freeglut
# takes it from the resource GLUT_ICON, and Wine hands it to the window
# manager as _NET_WM_ICON): its 32 x 32 picture is packaging/icons' own.
check_window_icon() {
  xprop -id "$1" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON >"$WORK/window-icon" ||
    fail "the window has no icon"
  # The property: width, height and that many ARGB pixels, for each size.
  awk -v want=32 '{ sub(/^[^=]*=/, ""); gsub(/,/, " "); n = split($0, v, " ")
    for (i = 1; i < n; i += 2 + v[i] * v[i + 1]) {
      if (v[i] != want || v[i + 1] != want) continue
      print "# ImageMagick pixel enumeration: " want "," want ",255,srgba"
      for (p = 0; p < want * want; p++) {
        c = v[i + 2 + p]
        printf "%d,%d: (%d,%d,%d,%d)\n", p % want, int(p / want), int(c / 65536) % 256, int(c / 256) % 256, c % 256, int(c / 16777216) % 256
      }
      exit
    } }' "$WORK/window-icon" >"$WORK/window-icon.txt"
  [ -s "$WORK/window-icon.txt" ] || fail "the window's icon has no 32 x 32 picture"
  convert "txt:$WORK/window-icon.txt" -background black -alpha remove "$WORK/window-icon.png"
  convert "$PROJECT_ROOT/packaging/icons/scene-viewer-32.png" -background black -alpha remove "$WORK/icon-32.png"
  [ "$(pixels_changed "$WORK/window-icon.png" "$WORK/icon-32.png")" = 0 ] ||
    fail "the window's icon is not the program's: $(pixels_changed "$WORK/window-icon.png" "$WORK/icon-32.png") pixels differ"
}
