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
# appears within 30 s (Wine on a busy machine can take many seconds).
viewer_window() {
  local pid=$1 window
  for _ in $(seq 300); do
    window=$(find_viewer_window 2>/dev/null) && { echo "$window"; return 0; }
    kill -0 "$pid" 2>/dev/null || { echo "the viewer exited at start-up" >&2; return 1; }
    sleep 0.1
  done
  echo "the viewer's window did not appear" >&2
  return 1
}

# start_viewer_in DIR COMMAND...: starts COMMAND (the viewer, or a launcher
# that execs it) in folder DIR in the background and waits for its main
# window: VIEWER_PID is then its process and VIEWER_WINDOW its window's X id.
start_viewer_in() {
  local dir=$1
  shift
  (cd "$dir" && exec "$@") &
  VIEWER_PID=$!
  VIEWER_WINDOW=$(viewer_window "$VIEWER_PID")
}

# stop_viewer: ends the process that start_viewer_in started, if it runs.
stop_viewer() {
  if [ -n "${VIEWER_PID:-}" ]; then
    kill "$VIEWER_PID" 2>/dev/null || true
    wait "$VIEWER_PID" 2>/dev/null || true
  fi
  VIEWER_PID=
}
