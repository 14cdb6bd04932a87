# Sourced helper: finds the viewer's main window on the X display in $DISPLAY
# by its title. The title is set once, in CMakeLists.txt: the build writes it
# to BUILD_DIR/window-title and gives it to its tests as VIEWER_WINDOW_TITLE;
# scripts that start a build's program call viewer_title BUILD_DIR first.

# viewer_title BUILD_DIR: exports VIEWER_WINDOW_TITLE as that build wrote it.
viewer_title() {
  [ -r "$1/window-title" ] || { echo "no window title in $1: configure that build first" >&2; return 1; }
  VIEWER_WINDOW_TITLE=$(cat "$1/window-title")
  export VIEWER_WINDOW_TITLE
}

# find_viewer_window: prints the X id of the window titled as the viewer's
# main window, or fails at once if there is none.
find_viewer_window() {
  [ -n "${VIEWER_WINDOW_TITLE:-}" ] || { echo "VIEWER_WINDOW_TITLE is not set" >&2; return 1; }
  # Read xwininfo's whole output first: awk stopping early must not cut its pipe.
  local tree
  tree=$(xwininfo -root -tree) || return 1
  awk -v t="\"$VIEWER_WINDOW_TITLE\"" 'index($0, t) { print $1; found = 1; exit } END { exit !found }' <<<"$tree"
}

# viewer_window PID: prints the X id of the viewer's main window once it
# appears. Fails with a message if process PID ends first or no such window
# appears within 10 s.
viewer_window() {
  local pid=$1 window
  for _ in $(seq 100); do
    window=$(find_viewer_window 2>/dev/null) && { echo "$window"; return 0; }
    kill -0 "$pid" 2>/dev/null || { echo "the viewer exited at start-up" >&2; return 1; }
    sleep 0.1
  done
  echo "the viewer's window did not appear" >&2
  return 1
}
