# Drags started in the inset window: a left drag rotates the scene in both
# windows and dragging back by the same pixels restores it exactly, a right
# drag scales it in both.
source "$(dirname "$0")/lib.sh" "$@"
start_viewer_counting

# drag BUTTON X Y DX DY STEPS: press at (X, Y), move STEPS times by (DX, DY),
# one motion event each, and release.
drag() {
  local button=$1 x=$2 y=$3
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool mousedown "$button"
  for _ in $(seq "$6"); do
    x=$((x + $4)) y=$((y + $5))
    xdotool mousemove "$x" "$y"
    sleep 0.02
  done
  xdotool mouseup "$button"
}

expect_change() {  # NEW WHAT: both windows move away from the start pictures
  wait_for_change "$MAIN_WINDOW" "$WORK/start-main.png" "$WORK/$1-main.png" "$MAIN_OWN_PART" ||
    fail "$2 left the main window unchanged"
  wait_for_change "$INSET_WINDOW" "$WORK/start-inset.png" "$WORK/$1-inset.png" ||
    fail "$2 left the inset window unchanged"
}

wait_for_start_pictures "$WORK/start-main.png" "$WORK/start-inset.png"

drag 1 100 100 5 0 10  # 50 pixels right in the inset window: 10 degrees about y
expect_change turned "a left drag in the inset window"

drag 1 150 100 -5 0 10  # and back: exactly 0 degrees again
wait_for_same "$MAIN_WINDOW" "$WORK/start-main.png" "$WORK/unturned-main.png" "$MAIN_OWN_PART" ||
  fail "dragging back did not restore the main window"
wait_for_same "$INSET_WINDOW" "$WORK/start-inset.png" "$WORK/unturned-inset.png" ||
  fail "dragging back did not restore the inset window"

drag 3 100 100 0 10 3  # 30 pixels down in three events: larger
expect_change scaled "a right drag in the inset window"
echo "drags ok"
