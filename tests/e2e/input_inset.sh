# "p" hides the inset window and "p" again shows it, as the X server's window
# tree reports; shown again, it draws the same picture as before.
source "$(dirname "$0")/lib.sh" "$@"
start_viewer_counting
[ "$(map_state "$INSET_WINDOW")" = IsViewable ] || fail "inset window not viewable at start"
wait_for_start_pictures "$WORK/before-main.png" "$WORK/before.png"

key_at 100 100 p  # typed into the inset window itself
for _ in $(seq 50); do
  [ "$(map_state "$INSET_WINDOW")" = IsUnMapped ] && break
  sleep 0.1
done
[ "$(map_state "$INSET_WINDOW")" = IsUnMapped ] || fail "inset window still $(map_state "$INSET_WINDOW") after p"
[ "$(map_state "$MAIN_WINDOW")" = IsViewable ] || fail "main window not viewable with the inset hidden"
[ "$(child_windows | wc -l)" -eq 1 ] || fail "the inset window was destroyed, not hidden"

key_at 100 100 p  # now over the main window, which the hidden inset uncovers
for _ in $(seq 50); do
  [ "$(map_state "$INSET_WINDOW")" = IsViewable ] && break
  sleep 0.1
done
[ "$(map_state "$INSET_WINDOW")" = IsViewable ] || fail "inset window still $(map_state "$INSET_WINDOW") after p again"
wait_for_stable_picture "$INSET_WINDOW" "$WORK/after.png"
n=$(pixels_changed "$WORK/before.png" "$WORK/after.png")
[ "$n" = 0 ] || fail "inset window shows a different picture once shown again ($n pixels)"
echo "inset ok"
