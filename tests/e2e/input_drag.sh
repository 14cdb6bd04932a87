# Drags started in the inset window: a left drag rotates the scene in both
# windows and dragging back by the same pixels restores it exactly, a right
# drag scales it in both.
source "$(dirname "$0")/lib.sh" "$@"
use_private_display

start_viewer
main=$(main_window_id)
inset=$(inset_window_id)

main_own() { convert "$1" -crop 400x600+200+0 +repage "$2"; }

shots() {
  wait_for_stable_picture "$main" "$WORK/$1-main-full.png"
  main_own "$WORK/$1-main-full.png" "$WORK/$1-main.png"
  wait_for_stable_picture "$inset" "$WORK/$1-inset.png"
}

changed_in_both() {
  for w in main inset; do
    n=$(pixels_changed "$WORK/$1-$w.png" "$WORK/$2-$w.png")
    [ "$n" -gt 0 ] || fail "$3 left the $w window unchanged"
  done
}

# drag BUTTON X Y DX DY STEPS: press at (X, Y), move STEPS times by (DX, DY).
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
  sleep 0.1
}

shots start

drag 1 100 100 5 0 10  # 50 pixels right: 10 degrees about y
shots turned
changed_in_both start turned "a left drag in the inset window"

drag 1 150 100 -5 0 10  # and back: exactly 0 degrees again
shots unturned
for w in main inset; do
  n=$(pixels_changed "$WORK/start-$w.png" "$WORK/unturned-$w.png")
  [ "$n" = 0 ] || fail "dragging back did not restore the $w window ($n pixels differ)"
done

drag 3 100 100 0 10 3  # 30 pixels down, in three events: larger
shots scaled
changed_in_both start scaled "a right drag in the inset window"
echo "drags ok"
