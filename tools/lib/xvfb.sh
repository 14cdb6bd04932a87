# Sourced helper: start_xvfb starts a private virtual X server on a free
# display number, exports DISPLAY and stops the server when the shell exits
# (set XVFB_NO_TRAP=1 to manage the EXIT trap yourself and call stop_xvfb).
XVFB_PID=
XVFB_DIR=

stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
  [ -n "$XVFB_DIR" ] && rm -rf "$XVFB_DIR"
  XVFB_DIR=
}

# One attempt: the server picks a free display number itself (-displayfd) and
# must then answer a client, which xwininfo checks where it is installed.
# -noreset: by default the server resets itself whenever its last client
# disconnects, and a client that connects during the reset is refused; a test
# that checks the display and then starts the program would hit exactly that.
try_start_xvfb() {
  XVFB_DIR=$(mktemp -d)
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 \
    3>"$XVFB_DIR/display" >"$XVFB_DIR/log" 2>&1 &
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

start_xvfb() {
  [ -n "${XVFB_NO_TRAP:-}" ] || trap stop_xvfb EXIT
  local attempt
  for attempt in 1 2 3; do
    try_start_xvfb && return 0
    echo "Xvfb attempt $attempt failed:" >&2
    cat "$XVFB_DIR/log" >&2
    stop_xvfb
  done
  return 1
}
