# The real program's main window resized to 1 x 1, to 3000 x 3000 and back:
# it keeps running and drawing, and the inset window keeps its 200 x 200 at
# (0, 0). Then the main window is closed the way a window manager closes it
# (WM_DELETE_WINDOW), and the program ends as freeglut does by default, with
# status 0.
# Usage: reliability_windows.sh VIEWER TEXTURE_DIR WM_DELETE_TOOL
source "$(dirname "$0")/lib.sh" "$@"
WM_DELETE=$3
start_viewer_windows
wait_viewable "$INSET_WINDOW"
key_at 400 400 a  # the robot spin keeps the picture changing

# The screen's top-left 600 x 600 (the program sits at the origin) keeps
# changing while the program draws the spinning robot.
assert_drawing() {
  picture_moves -window root -crop 600x600+0+0 +repage || fail "$1: the picture stands still"
}

# A 1 x 1 window shows nothing on screen (its child is clipped away), so
# there the continuous redraw shows as CPU time that keeps being spent.
assert_busy() {
  local before
  before=$(cpu_ticks "$VIEWER_PID")
  sleep 0.5
  [ "$(cpu_ticks "$VIEWER_PID")" -gt "$before" ] || fail "$1: the program stopped drawing"
}

for size in 1x1 3000x3000 600x600; do
  xdotool windowsize "$MAIN_WINDOW" "${size%x*}" "${size#*x}"
  for _ in $(seq 50); do
    xwininfo -id "$MAIN_WINDOW" | grep -q "geometry ${size}+" && break
    sleep 0.1
  done
  xwininfo -id "$MAIN_WINDOW" | grep -q "geometry ${size}+" || fail "main window never became $size"
  sleep 0.3
  kill -0 "$VIEWER_PID" 2>/dev/null || fail "program ended at $size"
  child_windows | grep -q ' 200x200+0+0 ' || fail "at $size the inset window moved: $(child_windows)"
  [ "$(map_state "$INSET_WINDOW")" = IsViewable ] || fail "at $size the inset window is $(map_state "$INSET_WINDOW")"
  if [ "$size" = 1x1 ]; then assert_busy "$size"; else assert_drawing "$size"; fi
  echo "main window $size: running, inset 200x200+0+0"
done

# freeglut asks for close requests on its top-level window.
xprop -id "$MAIN_WINDOW" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW || fail "no WM_DELETE_WINDOW protocol"
"$WM_DELETE" "$MAIN_WINDOW" || fail "could not send the close request"
wait_viewer_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after closing, want 0"
echo "closing the main window ended the program with status 0"
