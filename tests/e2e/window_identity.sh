# The main window tells the window system who it is: its class is the desktop
# entry's StartupWMClass (instance and class), WM_NAME and the icon name
# carry the title, and _NET_WM_NAME too in UTF-8, and _NET_WM_PID with
# WM_CLIENT_MACHINE names the process.
source "$(dirname "$0")/lib.sh" "$@"
entry=$(dirname "$0")/../../packaging/scene-viewer.desktop
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "$entry has no StartupWMClass"

use_private_display
start_viewer
id=$(main_window_id)

# prop NAME: the property's value as xprop prints it after " = ".
prop() {
  xprop -id "$id" "$1" | sed -n 's/^[^=]* = //p'
}
[ "$(prop WM_CLASS)" = "\"$wm_class\", \"$wm_class\"" ] ||
  fail "WM_CLASS is $(prop WM_CLASS), the desktop entry's StartupWMClass $wm_class"
for name in WM_NAME WM_ICON_NAME; do
  [ "$(prop $name)" = "\"$VIEWER_WINDOW_TITLE\"" ] || fail "$name is $(prop $name), not the title"
done
xprop -id "$id" _NET_WM_NAME | grep -q '(UTF8_STRING)' || fail "_NET_WM_NAME: $(xprop -id "$id" _NET_WM_NAME)"
[ "$(prop _NET_WM_NAME)" = "\"$VIEWER_WINDOW_TITLE\"" ] || fail "_NET_WM_NAME is $(prop _NET_WM_NAME)"
[ "$(prop _NET_WM_PID)" = "$VIEWER_PID" ] || fail "_NET_WM_PID is $(prop _NET_WM_PID), the process $VIEWER_PID"
[ "$(prop WM_CLIENT_MACHINE)" = "\"$(hostname)\"" ] || fail "WM_CLIENT_MACHINE is $(prop WM_CLIENT_MACHINE)"
echo "window identity ok"
