# A display lost under the running program is told apart from "q" (status
# 1): with the X server gone, and with the main window or the inset
# destroyed by another client, the program prints one line that says what
# happened and ends with status 74.
source "$(dirname "$0")/lib.sh" "$@"
want_status=74

# expect_lost WHAT PATTERN: the program, started before, has ended with
# status 74 and written one line of its own that matches PATTERN
# (expect_own_line).
expect_lost() {
  wait_viewer_exit 20
  [ "$EXIT_STATUS" -eq "$want_status" ] ||
    fail "$1: exit status $EXIT_STATUS, want $want_status; it wrote: $(cat "$WORK/err")"
  expect_own_line "$1" "$2" "$WORK/err"
}

# The server killed under the program, once it draws in both windows (the
# main window shows before its GL context is made).
use_private_display
display=$DISPLAY
start_viewer 2>"$WORK/err"
wait_viewable "$(inset_window_id)"
wait_for_stable_picture "$(main_window_id)" "$WORK/drawn.png"
kill "$XVFB_PID"
expect_lost "X server gone" "lost the display $display: the connection to the X server broke"
stop_xvfb

# Another client destroys the main window, and with it the inset (the
# first of the two that the program touches next meets the error), then the
# inset alone: its unmap may reach GLUT before its next frame, which then
# never comes, and the program meets the error only when "p" hides it.
# Either X or GLX reports the window gone.
hex() { printf "0x%x" "$1"; }  # a window id as X tools write it
for which in main inset; do
  use_private_display
  start_viewer 2>"$WORK/err"
  main=$(hex "$(main_window_id)")
  inset=$(hex "$(inset_window_id)")
  wait_viewable "$inset"
  wait_for_stable_picture "$main" "$WORK/drawn.png"
  if [ "$which" = main ]; then
    xdotool windowclose "$main"
    lost="($main|$inset)"
  else
    xdotool windowclose "$inset"
    for _ in $(seq 30); do
      kill -0 "$VIEWER_PID" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$VIEWER_PID" 2>/dev/null; then key_at 400 400 p; fi
    lost=$inset
  fi
  expect_lost "$which window destroyed" "lost the window $lost: another program destroyed it \((GLX)?Bad(Drawable|Window)"
  stop_xvfb
done
echo "lost display ok"
