# The real program's windows as the X server sees them: a 600 x 600 top-level
# window with the title, and a 200 x 200 child at its top-left corner; both
# with a double-buffered GL visual that has a depth buffer.
source "$(dirname "$0")/lib.sh" "$@"

use_private_display
start_viewer
id=$(main_window_id)
wait_viewable "$id"
info=$(xwininfo -id "$id")
grep -q 'Width: 600' <<<"$info" || fail "main window width: $info"
grep -q 'Height: 600' <<<"$info" || fail "main window height: $info"

inset_window_id >/dev/null  # the child can appear just after its parent
children=$(child_windows)
[ "$(echo "$children" | wc -l)" -eq 1 ] || fail "expected one child window: $children"
# A child line reads: 0xID (has no name): ()  200x200+0+0  +0+0
grep -q ' 200x200+0+0 ' <<<"$children" || fail "inset window geometry: $children"
child_id=$(echo "$children" | awk '{print $1}')
wait_viewable "$child_id"

# glxinfo's row of a visual (its table of visuals, before the frame buffer
# configurations) reads "id depth class ... b ..." where field 8 says whether
# the visual is double-buffered and field 17 is its depth buffer's bits.
glx_tables=$(glxinfo)
for window in "$id" "$child_id"; do
  visual=$(xwininfo -id "$window" | awk '/Visual:/ { print $2 }')
  row=$(awk -v v="$(printf '0x%03x' "$visual")" '/GLXFBConfigs/ { exit } $1 == v { print; exit }' <<<"$glx_tables")
  [ -n "$row" ] || fail "window $window: visual $visual is not a GL visual"
  read -r -a field <<<"$row"
  [ "${field[7]}" = y ] || fail "window $window is not double-buffered: $row"
  [ "${field[16]}" -gt 0 ] || fail "window $window has no depth buffer: $row"
done
echo "window tree ok"
