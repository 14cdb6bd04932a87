# A display lost under the running program is told apart from "q" (status
# 1): with the X server gone, and with the main window or the inset
# destroyed by another client, the program prints one line that says what
# happened and ends with status 74.
source "$(dirname "$0")/lib.sh" "$@"
want_status=74
program=$(basename "$VIEWER")

# expect_lost WHAT PATTERN: the program, started before, has ended with
# status 74 and written one line "PROGRAM: ..." that matches PATTERN.
expect_lost() {
  wait_viewer_exit 20
  [ "$EXIT_STATUS" -eq "$want_status" ] ||
    fail "$1: exit status $EXIT_STATUS, want $want_status; it wrote: $(cat "$WORK/err")"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$1: it wrote more than one line: $(cat "$WORK/err")"
  grep -Eq "^$program: $2" "$WORK/err" || fail "$1: the line does not say what happened: $(cat "$WORK/err")"
  echo "$1: $(cat "$WORK/err")"
}

# The server killed under the program.
use_private_display
display=$DISPLAY
start_viewer 2>"$WORK/err"
kill "$XVFB_PID"
expect_lost "X server gone" "lost the display $display: the connection to the X server broke"
stop_xvfb

# Another client destroys the main window (its child goes with it), then the
# inset alone.
for which in main inset; do
  use_private_display
  start_viewer 2>"$WORK/err"
  if [ "$which" = main ]; then id=$(main_window_id); else id=$(inset_window_id); fi
  id=$(printf "0x%x" "$id")  # as X tools write it
  wait_viewable "$id"
  xdotool windowclose "$id"
  expect_lost "$which window destroyed" "lost the window $id: another program destroyed it \(BadDrawable"
  stop_xvfb
done
echo "lost display ok"
