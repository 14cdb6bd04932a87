# The one launcher of a private virtual X server, for scripts and tests.
#
# Sourced: start_xvfb [WINDOW_MANAGER] starts a server on a free display
# number, exports DISPLAY, optionally starts a window manager on it (a
# command such as icewm), and stops both when the shell exits (set
# XVFB_NO_TRAP=1 to manage the EXIT trap yourself and call stop_xvfb).
#
# Run: `bash xvfb.sh serve FD [--no-glx]` becomes the server itself and
# writes its display number to descriptor FD once it accepts clients; the
# GoogleTest executables start their private display this way. --no-glx
# leaves out the GLX extension: a display on which no program gets OpenGL.
XVFB_PID=
XVFB_DIR=
XVFB_WM_PID=

# -displayfd: the server picks a free display number itself and writes it to
# the descriptor, so parallel runs never collide.
# -noreset: by default the server resets itself whenever its last client
# disconnects, and a client that connects during the reset is refused; a test
# that checks the display and then starts the program would hit exactly that.
xvfb_serve() {
  local no_glx=()
  [ "${2:-}" = --no-glx ] && no_glx=(-extension GLX)
  exec Xvfb -displayfd "$1" -nolisten tcp -noreset "${no_glx[@]}" -screen 0 1280x1024x24
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  { [ $# -eq 2 ] || { [ $# -eq 3 ] && [ "$3" = --no-glx ]; }; } && [ "$1" = serve ] ||
    { echo "usage: $0 serve FD [--no-glx]" >&2; exit 2; }
  xvfb_serve "$2" "${3:-}"
fi

stop_xvfb() {
  local pid
  for pid in "$XVFB_WM_PID" "$XVFB_PID"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  XVFB_WM_PID= XVFB_PID=
  [ -n "$XVFB_DIR" ] && rm -rf "$XVFB_DIR"
  XVFB_DIR=
}

# One attempt: the server must write its number and then answer a client,
# which xwininfo checks where it is installed.
try_start_xvfb() {
  XVFB_DIR=$(mktemp -d)
  (xvfb_serve 3) 3>"$XVFB_DIR/display" >"$XVFB_DIR/log" 2>&1 &
  XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [ -s "$XVFB_DIR/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -s "$XVFB_DIR/display" ] || return 1
  export DISPLAY=":$(head -n1 "$XVFB_DIR/display")"
  command -v xwininfo >/dev/null || return 0
  for i in $(seq 50); do
    xwininfo -root >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Starts window manager $1 on the display and waits until it has taken over:
# every one of them names itself on the root window (_NET_SUPPORTING_WM_CHECK).
start_window_manager() {
  "$1" >"$XVFB_DIR/wm.log" 2>&1 &
  XVFB_WM_PID=$!
  local i
  for i in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$XVFB_WM_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "window manager $1 did not start:" >&2
  cat "$XVFB_DIR/wm.log" >&2
  return 1
}

start_xvfb() {
  [ -n "${XVFB_NO_TRAP:-}" ] || trap stop_xvfb EXIT
  local attempt
  for attempt in 1 2 3; do
    if try_start_xvfb; then
      [ -z "${1:-}" ] && return 0
      start_window_manager "$1" && return 0
      stop_xvfb
      return 1
    fi
    echo "Xvfb attempt $attempt failed:" >&2
    cat "$XVFB_DIR/log" >&2
    stop_xvfb
  done
  return 1
}
