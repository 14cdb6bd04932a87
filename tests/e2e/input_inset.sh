# "p" hides the inset window and "p" again shows it, as the X server's window
# tree reports; shown again, it draws the same picture as before.
source "$(dirname "$0")/lib.sh" "$@"
use_private_display

start_viewer
main=$(main_window_id)
inset=$(inset_window_id)
[ "$(map_state "$inset")" = IsViewable ] || fail "inset window not viewable at start"
wait_for_stable_picture "$inset" "$WORK/before.png"

key_at 100 100 p  # typed into the inset window itself
for _ in $(seq 50); do
  [ "$(map_state "$inset")" = IsUnMapped ] && break
  sleep 0.1
done
[ "$(map_state "$inset")" = IsUnMapped ] || fail "inset window still $(map_state "$inset") after p"
[ "$(map_state "$main")" = IsViewable ] || fail "main window not viewable with the inset hidden"
[ "$(child_windows | wc -l)" -eq 1 ] || fail "the inset window was destroyed, not hidden"

key_at 100 100 p  # now over the main window, which the hidden inset uncovers
for _ in $(seq 50); do
  [ "$(map_state "$inset")" = IsViewable ] && break
  sleep 0.1
done
[ "$(map_state "$inset")" = IsViewable ] || fail "inset window still $(map_state "$inset") after p again"
wait_for_stable_picture "$inset" "$WORK/after.png"
n=$(pixels_changed "$WORK/before.png" "$WORK/after.png")
[ "$n" = 0 ] || fail "inset window shows a different picture once shown again ($n pixels)"
echo "inset ok"
