# Shared helpers for tests that drive the real program on the virtual display.
# Usage: source lib.sh VIEWER TEXTURE_DIR
set -euo pipefail

VIEWER=$1
TEXTURE_DIR=$2
TITLE="Pelvar Odrane XQT914 Vel7"
WORK=$(mktemp -d)
VIEWER_PID=
trap 'stop_viewer; rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the program in a folder with the textures, at the screen's origin.
start_viewer() {
  cp "$TEXTURE_DIR"/texture.raw "$TEXTURE_DIR"/texture2.raw "$WORK"/ 2>/dev/null || true
  (cd "$WORK" && exec "$VIEWER" -geometry +0+0 "$@") &
  VIEWER_PID=$!
  for _ in $(seq 100); do
    main_window_id >/dev/null 2>&1 && return 0
    kill -0 "$VIEWER_PID" 2>/dev/null || fail "program exited at start-up"
    sleep 0.1
  done
  fail "main window did not appear"
}

stop_viewer() {
  if [ -n "${VIEWER_PID:-}" ] && kill -0 "$VIEWER_PID" 2>/dev/null; then
    kill "$VIEWER_PID" 2>/dev/null || true
    wait "$VIEWER_PID" 2>/dev/null || true
  fi
  VIEWER_PID=
}

# The X window id of the main window, found by its title.
main_window_id() {
  xwininfo -root -tree | awk -v t="\"$TITLE\"" 'index($0, t) { print $1; found=1; exit } END { exit !found }'
}

# The tree below the main window: one line per child.
child_windows() {
  xwininfo -children -id "$(main_window_id)" | grep -E '^ +0x'
}
