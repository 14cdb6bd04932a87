# Shared helpers for tests that drive the real program on the virtual display.
# Usage: source lib.sh VIEWER TEXTURE_DIR
# The window is found by its title, VIEWER_WINDOW_TITLE (see
# tools/lib/viewer-window.sh), which CTest gives every test.
set -euo pipefail

VIEWER=$1
TEXTURE_DIR=$2
TOOLS_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib" && pwd)
source "$TOOLS_LIB/viewer-window.sh"
source "$TOOLS_LIB/pixels.sh"
WORK=$(mktemp -d)
VIEWER_PID=
trap 'stop_viewer; rm -rf "$WORK"' EXIT

source "$TOOLS_LIB/fail.sh"

# expect_own_line WHAT PATTERN FILE: of what the program wrote to FILE, its
# own lines are its "PROGRAM: " lines and freeglut's ("freeglut (PROGRAM): ");
# every other line comes from the GL driver, which writes what it likes
# ("libGL error: ...", Mesa 25's "DRI3 not available"). Wants exactly one own
# line, "PROGRAM: ..." matching PATTERN, and prints it after WHAT.
expect_own_line() {
  local what=$1 pattern=$2 file=$3 program own
  program=$(basename "$VIEWER")
  own=$(grep -E "^($program|freeglut \($program\)): " "$file" || true)
  [ -n "$own" ] || fail "$what: wrote no line of its own: $(cat "$file")"
  [ "$(wc -l <<<"$own")" -eq 1 ] || fail "$what: wrote more than one line of its own: $own"
  grep -Eq "^$program: $pattern" <<<"$own" || fail "$what: the line does not say what happened: $own"
  echo "$what: $own"
}

# Starts the program in a folder with the textures, at the screen's origin.
start_viewer() {
  cp "$TEXTURE_DIR"/texture.raw "$TEXTURE_DIR"/texture2.raw "$WORK"/ 2>/dev/null || true
  start_viewer_in "$WORK" "$VIEWER" -geometry +0+0 "$@" || fail "no main window"
}

# The part of the main window that the inset does not cover.
MAIN_OWN_PART=400x600+200+0

# Starts the program on a display of this test's own and sets MAIN_WINDOW and
# INSET_WINDOW to its two windows' X ids.
start_viewer_windows() {
  use_private_display
  start_viewer "$@"
  MAIN_WINDOW=$(main_window_id)
  INSET_WINDOW=$(inset_window_id)
}

# start_viewer_counting [ARG...]: start_viewer_windows, with freeglut
# counting the program's buffer swaps: GLUT_FPS=1 makes it write "freeglut:
# N frames in T seconds = F FPS" to standard error each time more than a
# millisecond has passed since the last such line, here into
# $WORK/frames.log.
start_viewer_counting() {
  GLUT_FPS=1 start_viewer_windows "$@" 2>"$WORK/frames.log"
}

# The buffer swaps of both windows that freeglut has counted so far.
swaps_so_far() {
  awk '/^freeglut: [0-9]+ frames in / { n += $2 } END { print n + 0 }' "$WORK/frames.log"
}

# wait_for_start_pictures MAIN_OUT INSET_OUT, after start_viewer_counting:
# the start pictures of the main window's own part and of the inset. A GL
# context's first frame differs from all later ones (its objects are lit by
# the light 3 of the frame before, which the first has not had), and on a
# busy machine it can hold still long enough to pass for steady; so both
# windows must have drawn a frame after their first. Once each shows a
# picture, both draw in every turn of GLUT's loop: four more swaps are at
# least two more frames of each.
wait_for_start_pictures() {
  wait_for_stable_picture "$MAIN_WINDOW" "$1" "$MAIN_OWN_PART"
  wait_for_stable_picture "$INSET_WINDOW" "$2"
  local want=$(($(swaps_so_far) + 4))
  for _ in $(seq 600); do
    [ "$(swaps_so_far)" -ge "$want" ] && break
    sleep 0.1
  done
  [ "$(swaps_so_far)" -ge "$want" ] || fail "the program swapped its buffers $(swaps_so_far) times in a minute, want $want"
  wait_for_stable_picture "$MAIN_WINDOW" "$1" "$MAIN_OWN_PART"
  wait_for_stable_picture "$INSET_WINDOW" "$2"
}

# Checks that the process started is the program $1 running in folder $2
# (a launcher must exec the program in its texture folder).
expect_viewer_process() {
  [ "$(readlink "/proc/$VIEWER_PID/exe")" = "$1" ] ||
    fail "the process started runs $(readlink "/proc/$VIEWER_PID/exe"), not $1"
  [ "$(readlink "/proc/$VIEWER_PID/cwd")" = "$2" ] ||
    fail "the program runs in $(readlink "/proc/$VIEWER_PID/cwd"), not $2"
}

# The X window id of the main window.
main_window_id() {
  find_viewer_window
}

# The tree below the main window: one line per child.
child_windows() {
  xwininfo -children -id "$(main_window_id)" | grep -E '^ +0x'
}

# --- Input helpers: real X input events and screenshots of single windows.

# The X window id of the inset window, the main window's only child. The
# main window can appear before its child exists, so this waits for it.
inset_window_id() {
  local id
  for _ in $(seq 100); do
    id=$( (child_windows || true) | awk 'NR == 1 { print $1 }')
    [ -n "$id" ] && echo "$id" && return 0
    sleep 0.1
  done
  fail "inset window did not appear"
}

# Map state of a window as the X server reports it: IsViewable, IsUnMapped, ...
map_state() {
  xwininfo -id "$1" | awk '/Map State:/ { print $3 }'
}

# Writes a screenshot of window $1 (with what its children show) to $2,
# cut to the geometry $3 (WxH+X+Y) when one is given.
window_shot() {
  if [ -n "${3:-}" ]; then
    import -window "$1" -crop "$3" +repage "$2"
  else
    import -window "$1" "$2"
  fi
}

# Waits until window $1 shows a picture that is not uniform and holds still
# between two screenshots, and leaves that picture in $2 ($3: optional crop).
wait_for_stable_picture() {
  local id=$1 out=$2 crop=${3:-} prev="$WORK/stable-prev.png"
  window_shot "$id" "$prev" "$crop"
  for _ in $(seq 100); do
    sleep 0.1
    window_shot "$id" "$out" "$crop"
    if [ "$(identify -format %k "$out")" -gt 1 ] && [ "$(pixels_changed "$prev" "$out")" = 0 ]; then
      return 0
    fi
    cp "$out" "$prev"
  done
  fail "window $id shows no steady picture"
}

# Waits until window $1 shows something else than picture $2, then until that
# holds still; leaves it in $3 ($4: optional crop). Returns 1 if it never
# changes.
wait_for_change() {
  local id=$1 ref=$2 out=$3 crop=${4:-}
  for _ in $(seq 100); do
    window_shot "$id" "$out" "$crop"
    if [ "$(pixels_changed "$ref" "$out")" != 0 ]; then
      wait_for_stable_picture "$id" "$out" "$crop"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits until window $1 shows exactly picture $2 again; leaves the last
# screenshot in $3 ($4: optional crop). Returns 1 if it never does.
wait_for_same() {
  local id=$1 ref=$2 out=$3 crop=${4:-}
  for _ in $(seq 100); do
    window_shot "$id" "$out" "$crop"
    [ "$(pixels_changed "$ref" "$out")" = 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# Types key $3 with the pointer at screen position ($1, $2): without a window
# manager the keyboard follows the pointer; under one the viewer has the
# focus, and a key goes to the window of its own under the pointer.
key_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool key "$3"
}

# Gives this script a virtual X server of its own, so that its pointer and
# keyboard focus are not moved by other tests running at the same time. Call
# it before start_viewer. A window manager runs on it as on a user's desktop
# when one is given: as $1, or else in VIEWER_TEST_WINDOW_MANAGER (a command
# such as icewm).
use_private_display() {
  XVFB_NO_TRAP=1
  source "$TOOLS_LIB/xvfb.sh"
  trap 'stop_viewer; stop_xvfb; rm -rf "$WORK"' EXIT
  start_xvfb "${1:-${VIEWER_TEST_WINDOW_MANAGER:-}}" || fail "private virtual display did not start"
}

# --- Reliability helpers: the program's process as /proc shows it, and its end.

# Resident memory of process $1 in kB.
rss_kb() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}

# CPU time that process $1 has used so far, user and system, in clock ticks.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# Waits up to $1 seconds for the program to end and leaves its exit status in
# EXIT_STATUS; fails if it is still running by then.
wait_viewer_exit() {
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$VIEWER_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$VIEWER_PID" 2>/dev/null && fail "program still running after $1 s"
  EXIT_STATUS=0
  wait "$VIEWER_PID" || EXIT_STATUS=$?
  VIEWER_PID=
}

# Waits until window $1 is mapped and viewable, so that input can reach it.
wait_viewable() {
  for _ in $(seq 100); do
    [ "$(map_state "$1" 2>/dev/null)" = IsViewable ] && return 0
    sleep 0.1
  done
  fail "window $1 never became viewable"
}

# The minimise tests' steps (Linux and Wine builds alike). Clock ticks (1/100
# s) of CPU time that the minimised program may use in the 3 s measured;
# drawing, it uses a core or more: 300 and up.
MINIMISED_MAX_TICKS=9

# minimise_window WINDOW: the window manager iconifies WINDOW, and the
# frames already on their way are let through.
minimise_window() {
  xdotool windowminimize "$1"
  for _ in $(seq 50); do
    [ "$(map_state "$1")" = IsUnMapped ] && break
    sleep 0.1
  done
  [ "$(map_state "$1")" = IsUnMapped ] || fail "the window manager did not minimise the window"
  sleep 1
}

# expect_idle WHAT: the minimised program uses next to no CPU time.
expect_idle() {
  local before after
  before=$(cpu_ticks "$VIEWER_PID")
  sleep 3
  after=$(cpu_ticks "$VIEWER_PID")
  [ $((after - before)) -le "$MINIMISED_MAX_TICKS" ] ||
    fail "$1: minimised, the program used $((after - before)) ticks of CPU in 3 s (at most $MINIMISED_MAX_TICKS may)"
  echo "$1: $((after - before)) ticks of CPU in 3 s"
}

# restore_window WINDOW: the window manager maps WINDOW again.
restore_window() {
  xdotool windowactivate "$1"
  wait_viewable "$1"
}

# Succeeds once a screenshot taken by `import "$@" FILE` differs from the
# first one, trying a few uneven pauses: a picture that comes back with a
# period (the robot spin repeats every 36 steps) cannot match at all of them.
picture_moves() {
  local first="$WORK/moves-first.png" next="$WORK/moves-next.png"
  import "$@" "$first"
  for pause in 0.13 0.29 0.41 0.57 0.71; do
    sleep "$pause"
    import "$@" "$next"
    [ "$(pixels_changed "$first" "$next")" != 0 ] && return 0
  done
  return 1
}
