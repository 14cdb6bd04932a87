# Sourced helper: finds the viewer's main window on the X display in $DISPLAY.
VIEWER_TITLE="Pelvar Odrane XQT914 Vel7"

# viewer_window PID: prints the X id of the window titled as the viewer's main
# window once it appears. Fails with a message if process PID ends first or
# no such window appears within 10 s.
viewer_window() {
  local pid=$1 window
  for _ in $(seq 100); do
    window=$(xwininfo -root -tree | awk -v t="\"$VIEWER_TITLE\"" 'index($0, t) { print $1; exit }')
    [ -n "$window" ] && { echo "$window"; return 0; }
    kill -0 "$pid" 2>/dev/null || { echo "the viewer exited at start-up" >&2; return 1; }
    sleep 0.1
  done
  echo "the viewer's window did not appear" >&2
  return 1
}
