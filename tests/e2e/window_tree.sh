# The real program's windows as the X server sees them: a 600 x 600 top-level
# window with the title, and a 200 x 200 child at its top-left corner.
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
echo "window tree ok"
