# Sourced helper: start_xvfb starts a private virtual X server on a free
# display number, exports DISPLAY and stops the server when the shell exits.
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

start_xvfb() {
  XVFB_DIR=$(mktemp -d)
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$XVFB_DIR/display" \
    >"$XVFB_DIR/log" 2>&1 &
  XVFB_PID=$!
  trap stop_xvfb EXIT
  for _ in $(seq 100); do
    if [ -s "$XVFB_DIR/display" ]; then
      export DISPLAY=":$(head -n1 "$XVFB_DIR/display")"
      return 0
    fi
    sleep 0.1
  done
  echo "Xvfb did not start:" >&2
  cat "$XVFB_DIR/log" >&2
  return 1
}
